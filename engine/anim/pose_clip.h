#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// One keyframe: at `time` (a fraction 0..1 of the state's length) the value is `value`.
struct PoseKey {
    float time = 0;
    Vec3 value{0, 0, 0};
};

// The keyframed motion of one part of a figure (a child transform found by name or path from
// the animator's object, "ArmL" or "Body/ArmL"). Rotations are local Euler angles in degrees,
// positions local positions; a track with no keys leaves that channel at the part's rest pose.
struct PartTrack {
    std::string part;
    std::vector<PoseKey> rotation;
    std::vector<PoseKey> position;

    // The pose last sampled, by the fraction it was sampled at: figures that play a state in
    // step, a held last pose and a paused game sample it once.
    struct Sampled {
        bool known = false, loop = false;
        float fraction = 0;
        Quat rotation{1, 0, 0, 0};
        Vec3 position{0, 0, 0};
    };
    mutable Sampled last;
};

// The value of a key list at a fraction of the state, smoothly through the keys (Catmull-Rom);
// a looping state wraps from the last key back to the first.
Vec3 sampleKeys(const std::vector<PoseKey>& keys, float fraction, bool loop);

// A call made when the state's clock passes `time` (a fraction 0..1 of the state's length, in
// every cycle of a looping state): the message `function` to the animator's object.
struct PoseEvent {
    float time = 0;
    std::string function;
};

// A named animation state: how long one cycle lasts, whether it loops, and how each part moves.
struct PoseClip {
    std::string name; // the short name, "SwimDrag"
    float length = 1; // seconds
    bool loop = true;
    float speed = 1;
    std::vector<PartTrack> tracks;
    std::vector<PoseEvent> events;
};

} // namespace eng
