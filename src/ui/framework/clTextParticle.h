/*
 * Declares a self-removing text particle that waits idle until one of the Activate calls starts
 * its clock.
 */
#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {
class TextMesh;
}
class clMenuColorFader;

// A single text that fades in, stands, fades out and removes itself.
class clTextParticle : public eng::Component {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_ACTIVE = 1;
    static constexpr int STATE_DEAD = 2;

    void Activate();
    void ActivateWithText(const std::string& theText);
    void start() override;
    void update() override;

    // Counted from activation, like fadeOutTime. The difference is the time left for the fade: 0.5
    // with these defaults, so keep lifeTime the larger.
    float lifeTime = 2.5f;
    float fadeOutTime = 2.0f;
    eng::Ref<eng::TextMesh> txtText;
    eng::Ref<clMenuColorFader> colorFader;
    float elapsedTime = 0;
    int currentState = STATE_IDLE;
    bool hasfadedOut = false;
};
