/*
 * Blends a colour along an interpolator's 0 to 1 sweep and writes it to one target, a sprite or
 * else a text. FadeIn and FadeOut restart the sweep and set its direction, update advances it once
 * per frame, and on arrival at 1 the style decides between going idle and turning back. awake
 * picks the target and builds the interpolator that the other methods use.
 */
#include "ui/framework/clMenuColorFader.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

void clMenuColorFader::mSetColor(const eng::Color& c) {
    if (targetIsSprite) {
        if (eng::SpriteRenderer* s = fadeSprite.get()) s->color = c;
    } else if (eng::TextMesh* t = textObject.get()) {
        t->color = c;
    }
}

void clMenuColorFader::awake() {
    // initialState is also the first running state, so the default, STATE_FADE_IN, starts a fade
    // at the first update without a call to FadeIn.
    currentState = previousState = initialState;
    if (!fadeSprite)
        fadeSprite = eng::Ref<eng::SpriteRenderer>(gameObject().getComponent<eng::SpriteRenderer>());
    if (fadeSprite) {
        targetIsSprite = true;
    } else {
        if (!textObject) textObject = eng::Ref<eng::TextMesh>(gameObject().getComponent<eng::TextMesh>());
        targetIsSprite = false;
        if (!textObject) eng::logLine("ERROR: No sprite or Textmesh found!");
    }
    interpolator = clInterpolator(interpolationTime, 0, 0);
    interpolator.start();
    loopCount = 0;
    // The colour starts at the end opposite to the coming fade, so the target does not flash in
    // its final colour first. STATE_IDLE leaves the colour as it is.
    if (initialState == STATE_FADE_OUT)
        mSetColor(fadedInColor);
    else if (initialState == STATE_FADE_IN)
        mSetColor(fadedOutColor);
}

void clMenuColorFader::FadeIn(bool bypass) {
    interpolator.reset();
    interpolator.start();
    currentState = STATE_FADE_IN;
    // The turn back in STYLE_LOOP_ONCE passes true to keep the count; a reset there would make the
    // fade loop for ever.
    if (!bypass) loopCount = 0;
}

void clMenuColorFader::FadeOut(bool bypass) {
    interpolator.reset();
    interpolator.start();
    currentState = STATE_FADE_OUT;
    if (!bypass) loopCount = 0;
}

void clMenuColorFader::SetFadedIn() {
    mSetColor(fadedInColor);
    currentState = STATE_IDLE;
    previousState = STATE_FADE_IN;
}

void clMenuColorFader::SetFadedOut() {
    mSetColor(fadedOutColor);
    currentState = STATE_IDLE;
    previousState = STATE_FADE_OUT;
}

void clMenuColorFader::UpdateInterpolationTime(float t) {
    // Only the interpolator changes; the interpolationTime field keeps its old value.
    interpolator.updateParameters(t, 0, 0);
}

void clMenuColorFader::update() {
    if (DEBUG_FADE_IN_REQUEST) {
        DEBUG_FADE_IN_REQUEST = false;
        FadeIn(false);
    }
    if (DEBUG_FADE_OUT_REQUEST) {
        DEBUG_FADE_OUT_REQUEST = false;
        FadeOut(false);
    }
    if (currentState != STATE_FADE_IN && currentState != STATE_FADE_OUT) return;
    const int result = interpolator.process();
    const float v = interpolator.currentIntepolationValue;
    const bool in = currentState == STATE_FADE_IN;
    const eng::Color& from = in ? fadedOutColor : fadedInColor;
    const eng::Color& to = in ? fadedInColor : fadedOutColor;
    // Without lerpRgb the red, green and blue stay those of fadedInColor in both directions and
    // only alpha moves: fading out from 1 to 0, v = 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
    if (lerpRgb)
        mSetColor(eng::lerp(from, to, v));
    else
        mSetColor({fadedInColor.r, fadedInColor.g, fadedInColor.b, from.a + (to.a - from.a) * v});
    if (result != clInterpolator::DIR_CHANGED) return;
    switch (style) {
    case STYLE_DEFAULT:
        previousState = currentState;
        currentState = STATE_IDLE;
        break;
    case STYLE_LOOP:
        in ? FadeOut(false) : FadeIn(false);
        break;
    case STYLE_LOOP_ONCE:
        // The first arrival reads 0 and turns back, the second reads 1 and stops, so one fade in
        // is followed by one fade out.
        if (loopCount++ == 0)
            in ? FadeOut(true) : FadeIn(true);
        else
            currentState = STATE_IDLE;
        break;
    }
}
