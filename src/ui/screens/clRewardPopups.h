#pragma once
// The reward popups: the end-of-run earnings, the offline earnings, the earned stars and the
// unlock. Their texts and amounts come from their templates or their class-wide fields.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/messages.h"
#include "ui/framework/clPopupManager.h"
#include "ui/screens/clStandardPopups.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
class Transform;
} // namespace eng

// "YOU EARNED" and an amount over two buttons, whose labels come from the template.
class clEarningsPopup : public clPopup {
public:
    void SetButtonANotification(const std::string& name) override;
    void SetButtonBNotification(const std::string& name) override;
    // Backing out collects: it must never start the video that doubles the amount.
    int mBackResult() const override { return clPopupManager::RESULT_BTN_A; }

    eng::Ref<eng::TextMesh> txtYouEarned, txtAmount;
    eng::Ref<clMenuTouchComponent> buttonA;
    eng::Ref<eng::TextMesh> buttonAText;
    eng::Ref<clMenuTouchComponent> buttonB;
    eng::Ref<eng::TextMesh> buttonBText;
};

class clPopupEndRun : public clEarningsPopup {
public:
    void WillCleanup() override;
    void start() override;

    eng::Ref<eng::TextMesh> txtThisRun;
    static inline bool isActive = false;
};

class clPopupOfflineEarnings : public clEarningsPopup {
public:
    void WillCleanup() override;
    void OnCrossPromoFail();
    void NTF_CROSS_PROMO() {}
    void start() override;

    eng::Ref<eng::TextMesh> txtWhileOffline;
    eng::Ref<eng::GameObject> btnCrossPromo;
    bool didShowPromo = false;
    static inline std::int64_t offlineEarningsBaseAmount = 0;
};

class clPopupEarnedStars : public clOneButtonPopup {
public:
    void start() override;

    eng::Ref<eng::TextMesh> amountText;
    static inline int rewardAmount = 0;
};

// Shows the unlocked skier; its side panels and its buttons come in after a second.
class clPopupFunnyUnlock : public clPopup {
public:
    static constexpr float cBUTTONS_DELAY = 1.0f;

    void SetCaption(const std::string&) override {}
    void SetMessage(const std::string&) override {}
    void SetButtonAText(const std::string&) override {}
    void SetButtonANotification(const std::string& name) override;
    void WillCleanup() override;
    void CreateStone(int selectedBall) { (void)selectedBall; }
    void Enable_Ok_Btn();
    void NTF_UNLOCK_CHAR_SHARE() {}
    void NTF_UNLOCK_POPUP_SHARE_GRAB_DONE() {}
    void mFireParticle(const std::string& aParticle, eng::Vec3 aPosition, bool aLocal);

    void awake() override;
    void start() override;
    void update() override;
    ENG_MESSAGE_TABLE(clPopupFunnyUnlock)

    eng::Ref<clMenuPositionComponent> pivotLeft, pivotRight;
    eng::Ref<eng::GameObject> confetiPivot;
    eng::Ref<eng::TextMesh> txtCaption, txtShare;
    eng::Ref<clMenuTouchComponent> buttonA;
    eng::Ref<eng::GameObject> ball;
    eng::Ref<eng::SpriteRenderer> buttonSprite;
    std::vector<eng::Ref<eng::GameObject>> buttonsToActivate;
    eng::Ref<eng::GameObject> stonePivot;
    float elapsedTime = 0;
    static inline int BallToBeUnlockedIndex = -1;
    static inline bool isActive = false;
};

// The developer popup: shows the language code of the current language.
class clPopupDebugFeatures : public clOneButtonPopup {
public:
    void start() override;
    void update() override;

    eng::Ref<eng::TextMesh> txtLanguage;
};
