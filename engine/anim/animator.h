#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/object.h"
#include "engine/core/sight.h"

namespace eng {

struct AnimatorStateInfo {
    std::int32_t fullPathHash = 0;
    std::int32_t shortNameHash = 0;
    // Cycles played: 0.5 is half way through the first, 2.25 a quarter into the third. A state
    // that does not loop holds its last pose past 1.
    float normalizedTime = 0;
    float length = 0; // seconds
    bool loop = false;
    // Whether this is the state named "Layer.State" or "State".
    bool isName(std::string_view name) const;
};

// Plays a controller's states on the parts of its object's figure. Advances every frame by the
// frame time times `speed` and poses the parts then. States are addressed by the hash of
// "Layer.State" (or of the short name) from stringToHash, or by name.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> c) : controller_(std::move(c)) {}

    static std::int32_t stringToHash(std::string_view name);

    void setController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* controller() const { return controller_.get(); }

    // Jumps to the state at once, `normalizedTime` into it. `layer` -1 searches every layer.
    // An unknown state logs a warning and changes nothing.
    void play(std::int32_t hash, int layer = -1, float normalizedTime = 0);
    void play(std::string_view name, float normalizedTime = 0);
    // Blends from the current pose into the state over `fraction` of the current state's length.
    void crossFade(std::int32_t hash, float fraction, int layer = -1, float normalizedTime = 0);
    void crossFade(std::string_view name, float fraction);

    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

    // Off screen the clock and the events go on, but the figure is posed only while a sphere of
    // `radius` about its object may show (eng::Sight): the pose is the clock's alone, so the
    // frame it comes into view shows what it would have shown. For figures whose parts nothing
    // but the picture reads; 0 (the default) poses every frame.
    void setCullRadius(float radius) { cullRadius_ = radius; }

    AnimatorStateInfo currentStateInfo(int layer = 0) const;
    // The state being faded into; all zero when not in a transition.
    AnimatorStateInfo nextStateInfo(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // How far the transition has come, 0..1 (0 when none).
    float transitionProgress(int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Moves the clock by `seconds` (already scaled by the caller) and poses the figure.
    void advance(float seconds);
    // Poses the figure for the current clock without moving it.
    void applyPose();

    void awake() override;
    void update() override;

private:
    struct PartPose {
        Quat rotation{1, 0, 0, 0};
        Vec3 position{0, 0, 0};
    };
    struct Playing {
        const AnimatorController::State* state = nullptr;
        float time = 0; // seconds into the state
    };
    // Poses of the figure's parts, by part index, with which of them are set.
    struct Pose {
        std::vector<PartPose> part;
        std::vector<char> set;
        void reset(std::size_t n) {
            part.assign(n, PartPose{});
            set.assign(n, 0);
        }
    };
    struct LayerRun {
        Playing current, next;
        float fadeElapsed = 0, fadeDuration = 0;
        bool fromSnapshot = false; // a fade interrupted another: fade from the frozen pose
        Pose snapshot;
    };
    struct Part {
        std::string name;
        Ref<GameObject> object;
        PartPose rest;
    };

    void bind();
    int resolve(std::int32_t hash, int layer, const AnimatorController::State*& out) const;
    Part* part(std::size_t index);
    // A state's track index for each part (-1: it does not move it); none for no state.
    const int* tracksOf(int layer, const AnimatorController::State* state) const;
    void samplePart(const PartTrack* track, const Playing& p, PartPose& out) const;
    // Poses this layer on top of `pose` (the layers below), in place.
    void evaluateLayer(int layer, Pose& pose);
    AnimatorStateInfo info(const Playing& p) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerRun> layers_;
    // Every part the states name, in the order first named; each state's track per part
    // (-1: none) in one table, [layer][state][part]; the parts layer 0 poses.
    std::vector<Part> parts_;
    std::vector<std::vector<std::vector<int>>> tracks_;
    std::vector<char> baseParts_;
    Pose pose_;
    float speed_ = 1;
    float cullRadius_ = 0;
    const Sight* sight_ = nullptr;
};

} // namespace eng
