#pragma once
// Full-screen colour overlays whose opacity moves from a start to an end value over a time,
// drawn in the GUI pass above everything. Callers poll: they repeat the same request every
// frame and read from the answer whether the fade is still running.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

class clScreenFader : public eng::Component {
public:
    static constexpr int cTEXTURE_WIDTH = 128;
    static constexpr int cTEXTURE_HEIGHT = 128;
    static constexpr int cTEXTURE_SIZE = cTEXTURE_WIDTH * cTEXTURE_HEIGHT;

    enum class enFadeState : std::int32_t { Null = 0, Fading = 1, Done = 2 };

    struct stTexture {
        eng::Color pColor;
        std::shared_ptr<eng::Texture> pT2D;
    };
    struct stFadeGUIAlpha {
        float pBegin = 0;
        float pCurrent = 0;
        float pEnd = 0;
    };
    struct stFadeGUI {
        std::int32_t pDepth = 0;
        stFadeGUIAlpha pAlpha;
    };
    struct stFade {
        bool pEnabled = false;
        enFadeState pSate = enFadeState::Null;
        float pDuration = 0;
        float pFrequency = 0;
        float pTime = 0;
        std::shared_ptr<eng::Texture> pTexture;
        stFadeGUI pGUI;
    };

    bool pEnabled = false;
    std::vector<stFade> pFadeList;
    std::vector<stTexture> pTextureList;
    // The overlay handed over as this frame's veil: its depth and colour (alpha 0: none).
    std::int32_t pVeilDepth = 0;
    eng::Color pVeilColor{0, 0, 0, 0};
    static inline eng::Ref<clScreenFader> pInstance;

    // Starts, continues or finishes the fade at a depth: true while it runs (including the
    // call that starts it), false once it has finished. With aKillWhenDone the first call
    // after the end removes it; otherwise the overlay stays at its end opacity.
    static bool mFade(std::int32_t aGUIDepth, const eng::Color& aColor, float aAlphaBegin, float aAlphaEnd,
                      float aDuration, bool aKillWhenDone);
    static void mFadeKill(std::int32_t aGUIDepth);
    // The fader of the scene, made on first use.
    static clScreenFader& mGetInstance();
    static const char* mStateName(enFadeState aState);

    void awake() override;
    void start() override { pEnabled = true; }
    void update() override;
    // The first overlay showing is handed to the renderer as the frame's veil, before the cameras
    // draw; the GUI pass then draws only the others.
    void lateUpdate() override;
    void onGui() override;
    void onApplicationQuit() override { pInstance.reset(); }

private:
    // The colour of an overlay as it shows now (its alpha: how much).
    static eng::Color mShownColor(const stFade& aFade);
    stFade* mFindFade(std::int32_t aGUIDepth);
    void mDelFade(std::int32_t aGUIDepth);
    std::shared_ptr<eng::Texture> mGetTexture(const eng::Color& aColor);
};
