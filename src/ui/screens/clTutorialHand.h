#pragma once
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {
class Animator;
}

// Moves the tutorial picture's animator from state to state: the finger comes down on the
// track, drags the skier left and right twice, lifts, and begins again.
class clTutorialHand : public eng::Component {
public:
    static constexpr const char* cSTATE_TOUCH = "Touch";
    static constexpr const char* cSTATE_DRAG = "Drag";
    static constexpr const char* cSTATE_LIFT = "Lift";
    static constexpr float cDRAG_CYCLES = 2.0f;
    static constexpr float cFADE = 0.15f; // of the ending state's length

    void update() override;

    eng::Ref<eng::Animator> animator;
};
