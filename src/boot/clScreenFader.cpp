/*
 * Covers the screen with coloured overlays whose opacity changes over time, one per GUI depth.
 * Callers poll the static mFade, which creates the fader on demand, starts the fade on the first
 * call and reports whether it is still running. update() advances the fades; lateUpdate() hands
 * the first visible one to the renderer as a veil, and onGui() draws the rest as rectangles. The
 * fader destroys itself once its list is empty.
 */
#include "boot/clScreenFader.h"

#include <algorithm>

#include "boot/clBootTypes.h"
#include "engine/core/context.h"
#include "engine/core/trace.h"
#include "engine/render/gui.h"
#include "engine/render/render_system.h"
#include "shared/clGameDefs.h"

const char* clScreenFader::mStateName(enFadeState aState) {
    switch (aState) {
    case enFadeState::Fading:
        return "Fading";
    case enFadeState::Done:
        return "Done";
    default:
        return "Null";
    }
}

// Tries the cached handle, then a fader already in the scene, and creates one only if both fail.
clScreenFader& clScreenFader::mGetInstance() {
    if (clScreenFader* f = pInstance.get()) return *f;
    if (clScreenFader* f = eng::scene().findComponent<clScreenFader>()) {
        pInstance = eng::Ref<clScreenFader>(f);
        return *f;
    }
    eng::GameObject* obj = eng::scene().createObject("ScreenFader");
    clScreenFader* f = obj->addComponent<clScreenFader>();
    pInstance = eng::Ref<clScreenFader>(f);
    return *f;
}

void clScreenFader::awake() {
    if (!pInstance) pInstance = eng::Ref<clScreenFader>(this);
}

clScreenFader::stFade* clScreenFader::mFindFade(std::int32_t aGUIDepth) {
    for (auto& f : pFadeList)
        if (f.pGUI.pDepth == aGUIDepth) return &f;
    return nullptr;
}

// Erasing the first match is enough, as mFade adds an entry only when its depth has none.
void clScreenFader::mDelFade(std::int32_t aGUIDepth) {
    auto it = std::find_if(pFadeList.begin(), pFadeList.end(),
                           [&](const stFade& f) { return f.pGUI.pDepth == aGUIDepth; });
    if (it != pFadeList.end()) pFadeList.erase(it);
}

// Returns true while the fade runs and false once it is done. A call counts as the same fade if
// depth and both opacities match; a new colour or duration alone changes nothing. With
// aKillWhenDone the entry is gone after the first false, so a further call would start the fade
// anew: callers must stop polling then.
bool clScreenFader::mFade(std::int32_t aGUIDepth, const eng::Color& aColor, float aAlphaBegin,
                          float aAlphaEnd, float aDuration, bool aKillWhenDone) {
    clScreenFader& self = mGetInstance();
    if (stFade* f = self.mFindFade(aGUIDepth)) {
        if (f->pGUI.pAlpha.pBegin != aAlphaBegin || f->pGUI.pAlpha.pEnd != aAlphaEnd) {
            // Restart in place: the entry keeps its colour and its current opacity.
            f->pEnabled = true;
            f->pSate = enFadeState::Fading;
            f->pDuration = aDuration;
            f->pFrequency = 1.0f / aDuration;
            f->pTime = 0;
            f->pGUI.pAlpha.pBegin = aAlphaBegin;
            f->pGUI.pAlpha.pEnd = aAlphaEnd;
            return true;
        }
        if (f->pSate == enFadeState::Fading) return true;
        if (aKillWhenDone) self.mDelFade(aGUIDepth);
        return false;
    }
    stFade f;
    f.pEnabled = true;
    f.pSate = enFadeState::Fading;
    f.pDuration = aDuration;
    // The share of the fade done per second: 0.5 s gives 2.0. The duration must be above zero.
    f.pFrequency = 1.0f / aDuration;
    f.pTime = 0;
    f.pTexture = self.mGetTexture(aColor);
    f.pGUI.pDepth = aGUIDepth;
    f.pGUI.pAlpha = {aAlphaBegin, aAlphaBegin, aAlphaEnd};
    // Growing the list can move its entries, so a pointer from mFindFade must not be kept across
    // calls.
    self.pFadeList.push_back(std::move(f));
    return true;
}

// Uses the cached handle, not mGetInstance, so that killing a fade never creates a fader.
void clScreenFader::mFadeKill(std::int32_t aGUIDepth) {
    if (clScreenFader* f = pInstance.get()) f->mDelFade(aGUIDepth);
}

// One texture per exact colour, kept in the list for later fades and shared with the entries that
// use it.
std::shared_ptr<eng::Texture> clScreenFader::mGetTexture(const eng::Color& aColor) {
    for (const auto& t : pTextureList)
        if (t.pColor == aColor) return t.pT2D;
    auto tex = std::make_shared<eng::Texture>(cTEXTURE_WIDTH, cTEXTURE_HEIGHT, aColor);
    tex->apply();
    pTextureList.push_back({aColor, tex});
    return tex;
}

void clScreenFader::update() {
    if (!pEnabled) return;
    const float h = eng::time().interfaceDelta();
    for (auto& f : pFadeList) {
        if (!f.pEnabled) continue;
        auto& a = f.pGUI.pAlpha;
        // pTime is progress from 0 to 1, not seconds. For a 0.5 s fade from 0 to 1, frames of
        // 0.125 s add 0.25 each, so the opacity reads 0.25, 0.5, 0.75 and is done at 1.
        f.pTime += f.pFrequency * h;
        a.pCurrent = eng::lerp(a.pBegin, a.pEnd, f.pTime);
        // Equal opacities have nowhere to go: they finish at once.
        const bool finished = a.pBegin < a.pEnd ? a.pCurrent >= a.pEnd : a.pCurrent <= a.pEnd;
        if (finished) {
            f.pEnabled = false;
            f.pSate = enFadeState::Done;
            // Removes any overshoot of the last step. A finished entry stays in the list at this
            // opacity until it is restarted or deleted.
            a.pCurrent = a.pEnd;
        }
    }
    // Checked after the loop, once the entries are no longer in use. The handle is dropped only if
    // it refers to this fader, so another registered instance keeps its place.
    if (pFadeList.empty()) {
        if (pInstance.refersTo(this)) pInstance.reset();
        eng::destroy(&gameObject());
    }
}

eng::Color clScreenFader::mShownColor(const stFade& aFade) {
    // The overlay's texture is one colour: drawn as that colour, a pixel reads no texture.
    eng::Color c = aFade.pTexture->getPixel(0, 0);
    c.a *= aFade.pGUI.pAlpha.pCurrent;
    return c;
}

void clScreenFader::lateUpdate() {
    // A clear colour tells onGui that no veil was set this frame.
    pVeilColor = eng::Color(0, 0, 0, 0);
    for (const auto& f : pFadeList) {
        if (f.pGUI.pAlpha.pCurrent <= 0 || !f.pTexture) continue;
        // A veil mixed into every draw costs next to nothing per pixel; a blended full-screen
        // quad is a second pass over the whole screen.
        pVeilDepth = f.pGUI.pDepth;
        pVeilColor = mShownColor(f);
        eng::ctx().service<eng::RenderSystem>().setVeil(pVeilDepth, pVeilColor);
        // Only the first visible fade becomes the veil; any others are left to onGui.
        return;
    }
}

void clScreenFader::onGui() {
    const eng::Rect screen(0, 0, static_cast<float>(clGameDefs::cSCREEN_VIRTUAL_WIDTH),
                           static_cast<float>(clGameDefs::cSCREEN_VIRTUAL_HEIGHT));
    bool veiled = pVeilColor.a > 0;
    for (const auto& f : pFadeList) {
        if (f.pGUI.pAlpha.pCurrent <= 0 || !f.pTexture) continue;
        const eng::Color c = mShownColor(f);
        // Depth and colour must both still match. If the entry changed or was removed after
        // lateUpdate, nothing is skipped by mistake and what remains is drawn as a rectangle.
        if (veiled && f.pGUI.pDepth == pVeilDepth && c == pVeilColor) { // drawn by the veil
            veiled = false;
            continue;
        }
        eng::gui::setDepth(f.pGUI.pDepth);
        eng::gui::setColor(eng::Color::white());
        eng::gui::drawRect(screen, c);
    }
    // A veil counts for one onGui pass; the next lateUpdate has to set it again.
    pVeilColor = eng::Color(0, 0, 0, 0);
}

// Writes an array with one object per fade, and returns false when no fader exists, which is
// normal between fades.
void clBootTypes::mScreenFader() {
    eng::Trace::add("fader", [](eng::JsonWriter& w) {
        clScreenFader* fader = clScreenFader::pInstance.get();
        if (!fader) return false;
        w.beginArray();
        for (const auto& f : fader->pFadeList)
            w.beginObject()
                .field("alpha", f.pGUI.pAlpha.pCurrent)
                .field("depth", f.pGUI.pDepth)
                .field("state", clScreenFader::mStateName(f.pSate))
                .endObject();
        w.endArray();
        return true;
    });
}
