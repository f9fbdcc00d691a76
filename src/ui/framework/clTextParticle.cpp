/*
 * Runs one text through its life on a single clock that starts counting at activation: fade in, a
 * fade-out once fadeOutTime is reached, and destruction of the whole game object at lifeTime.
 * Before activation update does nothing.
 */
#include "ui/framework/clTextParticle.h"

#include "engine/core/context.h"
#include "engine/render/text_mesh.h"
#include "ui/framework/clInterpolator.h"
#include "ui/framework/clMenuColorFader.h"

void clTextParticle::start() {
    elapsedTime = 0;
    hasfadedOut = false;
}

void clTextParticle::Activate() {
    currentState = STATE_ACTIVE;
    if (clMenuColorFader* f = colorFader.get()) f->FadeIn(false);
}

void clTextParticle::ActivateWithText(const std::string& theText) {
    if (eng::TextMesh* t = txtText.get()) t->setText(theText);
    Activate();
}

void clTextParticle::update() {
    if (currentState != STATE_ACTIVE) return;
    elapsedTime += clInterfaceStep();
    // The flag keeps the fade-out from being restarted on each later frame.
    if (!hasfadedOut && elapsedTime >= fadeOutTime) {
        if (clMenuColorFader* f = colorFader.get()) f->FadeOut(false);
        hasfadedOut = true;
    }
    if (elapsedTime >= lifeTime) {
        currentState = STATE_DEAD;
        eng::destroy(&gameObject());
    }
}
