/*
 * Keeps one table of 32 layer names and translates between names, indices and bit masks. The table
 * is filled with its preset names on first use, and later renames change that same instance.
 */
#include "engine/physics/layers.h"

#include <array>

namespace eng {
namespace {
std::array<std::string, 32>& table() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Ground";
        n[9] = "Solid";
        n[10] = "Player";
        n[11] = "Enemy";
        n[12] = "Trigger";
        n[13] = "SwipeControl";
        return n;
    }();
    return names;
}
} // namespace

int LayerMask::nameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first gap.
    if (name.empty()) return -1;
    auto& t = table();
    // Names need not be unique; the lowest index wins.
    for (int i = 0; i < 32; ++i)
        if (t[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return table()[static_cast<std::size_t>(layer)];
}

bool LayerMask::setLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32 || name.empty()) return false;
    table()[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

std::int32_t LayerMask::getMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names) {
        int l = nameToLayer(n);
        // The shift is unsigned so that layer 31 can set the top bit. "Player" and "Enemy" give
        // bits 10 and 11, which is 3072.
        if (l >= 0) mask |= 1u << l;
    }
    return static_cast<std::int32_t>(mask);
}

} // namespace eng
