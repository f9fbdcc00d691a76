#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/messages.h"
#include "ui/framework/clSubMenu.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
class Texture;
} // namespace eng
class clMenuPositionComponent;
class clMenuScaler;

// The main menu (sub-menu 0): level caption, Play, the sound switch, settings, leaderboard,
// rate and like.
class clSubMain : public clSubMenu {
public:
    enum class enDirection { Null = 0, Forward = 1, Backward = 2 };

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;

    void mBack() override {} // the first screen: nothing lies behind it
    void NTF_BTN_PLAY();
    void NTF_BTN_LIKE();
    void NTF_BTN_TUTORIAL() {}
    void NTF_BTN_RATE_APP();
    void NTF_BTN_GAME_CENTER();
    void NTF_BTN_SOUND();
    void NTF_BTN_SETTINGS();
    void NTF_DBG_HEYZAP_SUITE() {}

    static bool VerifyInternetWithFeedbackPopup();
    static bool VerifyInternetNoPopup();
    static bool GetIsNewRateSystem() { return false; }
    static void ExecuteRateApp();
    static constexpr const char* cSTORE_PACKAGE_ID_DEFAULT = "com.tollimere.game";
    // The store package id from the settings, or the default when the setting is not one.
    static std::string mStorePackageId();
    static bool mIsPackageId(const std::string& aId);
    void UpdateSoundVisualState();
    // What the player should know before pressing Play; empty when all is well.
    static std::string mNotice();
    void mFireParticle(const std::string& aParticle, eng::Vec3 aPosition, eng::Transform* theParent);

    void start() override;
    ENG_MESSAGE_TABLE(clSubMain)

    eng::Ref<clMenuPositionComponent> pMainPivot;
    eng::Ref<clMenuPositionComponent> pTopPivot;
    eng::Ref<clMenuPositionComponent> pTopRightPivot;
    std::shared_ptr<eng::Texture> gameIconShare;
    eng::Ref<clMenuScaler> shopScaler;
    eng::Ref<eng::SpriteRenderer> srSoundIcon;
    std::shared_ptr<eng::Texture> sprSoundOn;
    std::shared_ptr<eng::Texture> sprSoundOff;
    eng::Ref<eng::TextMesh> txtLevel;
    eng::Ref<eng::TextMesh> txtNotice; // why Play cannot start, or that progress is not kept
    static inline bool allowShowNewsfeed = false;
    bool ballAvailableToUnlock = false;
    int pCheatCount = 0;
    // The stage whose refusal to start was said already: a second press says nothing more.
    std::int32_t pRefusedStage = -1;
};
