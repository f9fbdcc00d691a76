#pragma once
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/messages.h"
#include "ui/framework/clSubMenu.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class TextMesh;
class Texture;
} // namespace eng
class clMenuPositionComponent;

// The options screen (sub-menu 1): the sound switch, the tutorial reset, the privacy policy,
// back, and the notice line.
class clSubOptions : public clSubMenu {
public:
    // The notice line: the year, the maker and the version.
    static constexpr const char* cNOTICE = "\xC2\xA9 2026 Tollimere Studio (1.0.0)";
    static constexpr const char* cTUTORIAL_NOTICE = "the tutorial will show\nnext time you play";
    // Where the ad network's privacy policy lives, unless the settings say otherwise.
    static constexpr const char* cPRIVACY_URL_KEY = "ads.privacy_policy_url";
    static constexpr const char* cPRIVACY_URL_DEFAULT = "https://tollimere.example/privacy";

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;

    void mBack() override { NTF_BACK_BTN_PRESSED(); }
    void NTF_BACK_BTN_PRESSED();
    void NTF_BTN_SOUND();
    void NTF_RESET_TUTORIAL_BTN();
    void NTF_BTN_PRIVACY();
    void UpdateSoundVisualState();

    void start() override;
    ENG_MESSAGE_TABLE(clSubOptions)

    int pCheatCount = 0;
    eng::Ref<clMenuPositionComponent> pMainPivot;
    eng::Ref<eng::SpriteRenderer> srSoundIcon;
    std::shared_ptr<eng::Texture> sprSoundOn;
    std::shared_ptr<eng::Texture> sprSoundOff;
    eng::Ref<eng::SpriteRenderer> btnQuality;
    eng::Ref<eng::TextMesh> txtCopyright;
    eng::Ref<eng::TextMesh> txtLocTitle;
    eng::Ref<eng::TextMesh> txtLocRestorePurchases;
    eng::Ref<eng::TextMesh> txtLocLanguageButton;
    eng::Ref<eng::GameObject> btnNoAds;
    eng::Ref<eng::GameObject> btnPrivacy;
    eng::Ref<eng::GameObject> btnGameCenter;
    eng::Ref<eng::GameObject> btnRestore;
    bool willExit = false;
};
