#pragma once
// The boot loader on the first scene's root object "Loader": creates the managers one step
// per frame, fades to black, hands over to the game manager and destroys itself.
#include <cstdint>
#include <string>

#include "engine/core/object.h"

class clLoader : public eng::Component {
public:
    static constexpr std::int32_t cLOAD_STEP_COUNT = 10;
    static constexpr std::int32_t cFONT_SIZE_DEFAULT = 60;
    static constexpr std::int32_t cFADE_DEPTH = -10;
    static constexpr float cFADE_TIME = 0.5f;

    enum class enPrgCtrl : std::int32_t { Null = 0, Login = 1, Title = 2 };
    enum class enTitleCtrl : std::int32_t { Null = 0, FadeIn = 1, Load = 2, FadeOut = 3 };
    struct stLoadStep {
        std::int32_t pInner = 0; // frames spent in the current step
        std::int32_t pOuter = 0; // index of the current step
    };

    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    enTitleCtrl pTitleCtrl = enTitleCtrl::Null;
    stLoadStep pLoadStep;
    float pLogoTime = 0;
    float pLoginTime = 0;
    std::int32_t pAR = 0;

    void awake() override;
    void start() override;
    void update() override;

    void mFireParticle(const std::string& aParticle);
    void mFireParticles() {}

    static const char* mName(enPrgCtrl aValue);
    static const char* mName(enTitleCtrl aValue);

private:
    void mTitle();
    void mLoad();
    void mHandOver();

    void mCreateAdManager();
    void mCreateSoundManager();
    void mCreateProfileManager();
    void mCreatePlayfield();
    void mCreateNewsManager();
    void mCreateAssetManager();
    void mCreateLevelManager();
    void mCreateGameManager();
};
