#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

// The project's layer table: 32 slots, each with an optional name. A layer is the index
// (GameObject::layer()), a mask has bit `1 << layer` set for every layer it includes.
// The table starts with the engine's built-in layers and the project's own:
//   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
//   8 "Ground", 9 "Solid", 10 "Player", 11 "Enemy", 12 "Trigger", 13 "SwipeControl".
class LayerMask {
public:
    static constexpr std::int32_t kEverything = -1;
    static constexpr std::int32_t kNothing = 0;
    // What a query uses when given no mask: everything except "Ignore Raycast".
    static constexpr std::int32_t kDefaultRaycastLayers = ~(1 << 2);

    // The index of a named layer, or -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed slot or an index outside 0..31.
    static std::string layerToName(int layer);
    // Names (or renames) a slot; false for an index outside 0..31 or an empty name.
    static bool setLayerName(int layer, std::string_view name);

    // The mask of the named layers; unknown names add nothing.
    static std::int32_t getMask(std::initializer_list<std::string_view> names);
    template <class... Names> static std::int32_t getMask(const Names&... names) {
        return getMask({std::string_view(names)...});
    }
    static bool contains(std::int32_t mask, int layer) {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(mask) >> layer) & 1u;
    }
};

} // namespace eng
