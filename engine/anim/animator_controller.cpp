/*
 * Builds a controller's layers of states and looks states up by hash. addState gives each clip two
 * hashes, of "Layer.State" and of the bare name, and findState accepts either.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/animator.h"

namespace eng {

AnimatorController& AnimatorController::addState(std::string_view layer, PoseClip clip) {
    int l = layerIndex(layer);
    if (l < 0) {
        layers_.push_back({std::string(layer), {}});
        l = static_cast<int>(layers_.size()) - 1;
    }
    // Built before the clip is moved into the state, after which clip.name can't be relied on.
    std::string full = std::string(layer) + "." + clip.name;
    State s{std::move(clip), Animator::stringToHash(full), 0};
    s.shortNameHash = Animator::stringToHash(s.clip.name);
    // Growth may move this layer's states, ending earlier findState pointers into it.
    layers_[static_cast<std::size_t>(l)].states.push_back(std::move(s));
    return *this;
}

int AnimatorController::layerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorController::State* AnimatorController::findState(int layer, std::int32_t hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    for (auto& s : layers_[static_cast<std::size_t>(layer)].states)
        if (s.fullPathHash == hash || s.shortNameHash == hash) return &s;
    return nullptr;
}

} // namespace eng
