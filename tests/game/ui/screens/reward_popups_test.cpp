/*
 * Tests the popups that hand out or announce something, opened by type number through the popup
 * manager like ordinary OK popups. Several of them take their content from static fields, so a
 * test sets those first, runs a frame, and then reads the texts. Timing is checked by stepping
 * frames of a chosen length, and the start and end of a popup's life by its log lines and its
 * active flag.
 */
#include "tests/game/ui/ui_test_world.h"

#include "engine/render/text_mesh.h"
#include "shared/clGameData.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clPopupManager.h"
#include "ui/screens/clRewardPopups.h"

namespace {

class RewardPopups : public UiWorld {
protected:
    void SetUp() override {
        menus().Initialize();
        frame();
        popups = menus().pPopupManager.get();
    }
    // An id of -1 from a failed request finds no popup, and a popup of another class fails the
    // cast, so both end as null for the caller to check.
    template <class T> T* open(int type) {
        const int id = popups->RequestPopupOK(type, "caption", "message", "OK", "", true);
        return dynamic_cast<T*>(popups->GetPopupInstanceByID(id));
    }
    clPopupManager* popups = nullptr;
};

TEST_F(RewardPopups, TheUnlockShowsItsButtonsAndPanelsInTheFirstFrameAfterASecond) {
    auto* p = open<clPopupFunnyUnlock>(clPopupManager::POPUP_ID_UNLOCK_CHAR);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(clPopupFunnyUnlock::isActive);
    ASSERT_EQ(p->buttonsToActivate.size(), 2u);
    // An eighth has an exact binary form, so eight steps add up to exactly 1.0 without rounding.
    // The limit must be passed, not just reached, so the ninth step, at 1.125 s, is the one that
    // shows the buttons.
    const float dt = 0.125f;
    for (int i = 0; i < 8; ++i) {
        frame(dt); // 1.0 s exactly: not yet past it
        for (const auto& b : p->buttonsToActivate)
            EXPECT_FALSE(b->activeSelf()) << i;
        EXPECT_FALSE(p->pivotLeft->processingSpring);
    }
    frame(dt);
    for (const auto& b : p->buttonsToActivate)
        EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(p->pivotLeft->processingSpring);
    EXPECT_TRUE(p->pivotRight->processingSpring);
    EXPECT_LT(p->elapsedTime, 0.0f) << "once";
}

TEST_F(RewardPopups, EarnedStarsShowAPlusAndTheReward) {
    for (const auto& [amount, text] : {std::pair{25, "+25"}, std::pair{0, "+0"}}) {
        // Set before the popup opens, as it is a static field and not part of the request. An
        // amount of 0 still gets its plus sign.
        clPopupEarnedStars::rewardAmount = amount;
        auto* p = open<clPopupEarnedStars>(clPopupManager::POPUP_ID_EARNED_STARS);
        ASSERT_NE(p, nullptr);
        frame();
        EXPECT_EQ(p->amountText->text, text);
        EXPECT_EQ(p->caption->text, "caption");
    }
    EXPECT_FALSE(log->contains("ERROR: Null components found on popup"));
}

TEST_F(RewardPopups, EarningsPopupsLogTheirLifeAndHideTheCrossPromotion) {
    auto* end = open<clPopupEndRun>(clPopupManager::POPUP_ID_END_RUN);
    auto* away = open<clPopupOfflineEarnings>(clPopupManager::POPUP_ID_OFFLINE_EARNINGS);
    ASSERT_TRUE(end && away);
    frame();
    EXPECT_TRUE(clPopupEndRun::isActive);
    EXPECT_FALSE(away->btnCrossPromo->activeSelf());
    // Called directly, as no advert service takes part in the test; its effect is the log line
    // that is counted below.
    away->OnCrossPromoFail();
    EXPECT_TRUE(popups->RequestDismissPopUp(end->popupID));
    EXPECT_TRUE(popups->RequestDismissPopUp(away->popupID));
    EXPECT_FALSE(clPopupEndRun::isActive);
    for (const char* line :
         {"Popup End Run... Start", "Popup End Run... Will clean up", "Popup offline earnings... Start",
          "Popup offline earnings...Cross promo failed to show", "Popup offline earnings...Will Clean up"})
        EXPECT_EQ(log->count(line), 1u) << line;
}

TEST_F(RewardPopups, TheDebugPopupShowsTheLanguageCode) {
    auto* p = open<clPopupDebugFeatures>(clPopupManager::POPUP_ID_DEBUG_FEATURES);
    ASSERT_NE(p, nullptr);
    frame();
    EXPECT_EQ(p->txtLanguage->text, "en");
    // The popup is already open, so this shows that the code is read again in a later frame and
    // not only at the start. The index is static and is put back to 0 at the end for the tests
    // that follow.
    clGameData::pLocalization.pLanguageIdx = 9;
    frame();
    EXPECT_EQ(p->txtLanguage->text, "cn_s");
    clGameData::pLocalization.pLanguageIdx = 0;
}

} // namespace
