/*
 * Steps the sheet from fade-in to idle to fade-out to removal, leaving each fade when the fader
 * reports idle. RequestfadeOut sets a flag that is read in the idle state, so a request made
 * during the fade-in waits for its end.
 */
#include "ui/framework/clFadeShadow.h"

#include "engine/core/context.h"
#include "engine/physics/collider_2d.h"
#include "ui/framework/clMenuColorFader.h"
#include "ui/framework/clMenuManager.h"

void clFadeShadow::start() {
    if (clMenuManager* m = clMenuManager::GetInstance()) transform().setParent(&m->transform(), false);
    currentState = STATE_FADE_IN;
    if (clMenuColorFader* f = fader.get()) f->FadeIn(false);
}

void clFadeShadow::update() {
    clMenuColorFader* f = fader.get();
    // Without a fader each fade counts as finished, so the sheet still gets removed.
    const bool faderIdle = !f || f->currentState == clMenuColorFader::STATE_IDLE;
    switch (currentState) {
    case STATE_FADE_IN:
        if (faderIdle) currentState = STATE_IDLE;
        break;
    case STATE_IDLE:
        if (fadeOutWasRequested) {
            if (f) f->FadeOut(false);
            currentState = STATE_FADE_OUT;
        }
        break;
    case STATE_FADE_OUT:
        if (faderIdle) {
            currentState = STATE_WAIT_DIE;
            eng::destroy(&gameObject(), 0.1f);
        }
        break;
    default:
        break;
    }
}

void clFadeShadow::RequestfadeOut() {
    fadeOutWasRequested = true;
    if (eng::Collider2D* c = gameObject().getComponent<eng::Collider2D>()) c->setEnabled(false);
}
