#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/pose_clip.h"

namespace eng {

// A figure's states, grouped in layers ("Base Layer", "UpperBody"). Layer 0 poses every part its
// states name; a later layer overrides only the parts that its current state moves, so an
// upper-body pose replaces the arms while the legs go on with the base layer. The first state
// added to a layer is where it starts. Built once by a template and shared by its instances.
class AnimatorController {
public:
    struct State {
        PoseClip clip;
        std::int32_t fullPathHash;  // "Base Layer.SwimDrag"
        std::int32_t shortNameHash; // "SwimDrag"
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
    };

    // Adds a state to the named layer (created on first use); answers the controller for chaining.
    AnimatorController& addState(std::string_view layer, PoseClip clip);
    const std::vector<Layer>& layers() const { return layers_; }
    int layerIndex(std::string_view name) const;
    // A state by full-path or short-name hash in one layer; null when it has none.
    const State* findState(int layer, std::int32_t hash) const;

private:
    std::vector<Layer> layers_;
};

} // namespace eng
