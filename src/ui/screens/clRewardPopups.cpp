/*
 * Wires, fills and times the popups that show a reward, plus the developer popup. Amounts and
 * on-screen flags are class-wide fields, so whoever requests a popup can set them without holding
 * the instance. An amount has to be set before start() runs, since it is read there once. The
 * unlock popup alone runs a timer: start() hides its buttons and update() brings them back
 * together with the side panels.
 */
#include "ui/screens/clRewardPopups.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/render/text_mesh.h"
#include "shared/clGameData.h"
#include "ui/framework/clInterpolator.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clScreenTexts.h"
#include "ui/screens/clScreensTypes.h"
#include "util/clSceneTools.h"

void clEarningsPopup::SetButtonANotification(const std::string& name) {
    mWireButton(buttonA.get(), name);
}
void clEarningsPopup::SetButtonBNotification(const std::string& name) {
    mWireButton(buttonB.get(), name);
}
// This popup derives straight from clPopup, so it shares no button with the earnings or one-button
// popups and wires its own.
void clPopupFunnyUnlock::SetButtonANotification(const std::string& name) {
    mWireButton(buttonA.get(), name);
}

// isActive belongs to the class and is true from here until WillCleanup(), so it can be read
// without an instance.
void clPopupEndRun::start() {
    eng::logLine("Popup End Run... Start");
    isActive = true;
}

void clPopupEndRun::WillCleanup() {
    eng::logLine("Popup End Run... Will clean up");
    isActive = false;
}

void clPopupOfflineEarnings::start() {
    eng::logLine("Popup offline earnings... Start");
    if (eng::GameObject* promo = btnCrossPromo.get()) promo->setActive(false);
    didShowPromo = false;
}

void clPopupOfflineEarnings::WillCleanup() {
    eng::logLine("Popup offline earnings...Will Clean up");
}

void clPopupOfflineEarnings::OnCrossPromoFail() {
    didShowPromo = false;
    eng::logLine("Popup offline earnings...Cross promo failed to show");
}

// Reads rewardAmount once: 5 shows as "+5", and a change made after this point does not reach the
// text.
void clPopupEarnedStars::start() {
    mCheckParts({bool(caption), bool(message), bool(buttonA), bool(buttonAText)});
    mSetText(amountText, "+" + std::to_string(rewardAmount));
}

// The two observers added here are removed again in WillCleanup(); keep both lists the same.
void clPopupFunnyUnlock::awake() {
    isActive = true;
    clNotificationCenter::AddObserver(this, cNTF_UNLOCK_CHAR_SHARE);
    clNotificationCenter::AddObserver(this, cNTF_UNLOCK_POPUP_SHARE_GRAB_DONE);
}

void clPopupFunnyUnlock::start() {
    mCheckParts({});
    for (const auto& o : buttonsToActivate)
        if (eng::GameObject* g = o.get()) g->setActive(false);
    elapsedTime = 0;
}

// Counts interface time until it passes cBUTTONS_DELAY, then springs in the panels and shows the
// buttons. With steps of half a second, 0.5 and 1.0 still wait and 1.5 fires. Setting elapsedTime
// to -1 marks the work as done, so it happens once.
void clPopupFunnyUnlock::update() {
    clPopup::update();
    if (elapsedTime < 0) return;
    elapsedTime += clInterfaceStep();
    if (elapsedTime <= cBUTTONS_DELAY) return;
    for (const auto* p : {&pivotLeft, &pivotRight})
        if (clMenuPositionComponent* c = p->get()) c->SpringToShowingPosition(0);
    Enable_Ok_Btn();
    elapsedTime = -1;
}

void clPopupFunnyUnlock::Enable_Ok_Btn() {
    for (const auto& o : buttonsToActivate)
        if (eng::GameObject* g = o.get()) g->setActive(true);
}

void clPopupFunnyUnlock::WillCleanup() {
    clNotificationCenter::RemoveObserver(this, cNTF_UNLOCK_CHAR_SHARE);
    clNotificationCenter::RemoveObserver(this, cNTF_UNLOCK_POPUP_SHARE_GRAB_DONE);
}

void clPopupFunnyUnlock::mFireParticle(const std::string& aParticle, eng::Vec3 aPosition, bool aLocal) {
    clSceneTools::mFireParticleUnder(aParticle, &transform(), aPosition, aLocal);
}

void clPopupDebugFeatures::start() {
    mCheckParts({bool(caption), bool(message), bool(buttonA), bool(buttonAText)});
}

// Sets the text on each update, so a language changed while the popup stands shows at once.
void clPopupDebugFeatures::update() {
    clPopup::update();
    mSetText(txtLanguage, clScreenTexts::mCountry(clGameData::pLocalization.pLanguageIdx));
}

// AddObserver gets only the object and a name, so the link from each name to its method is made
// here.
void clScreensTypes::mRewardPopups() {
    eng::MessageTable::of<clPopupFunnyUnlock>()
        .add(cNTF_UNLOCK_CHAR_SHARE, &clPopupFunnyUnlock::NTF_UNLOCK_CHAR_SHARE)
        .add(cNTF_UNLOCK_POPUP_SHARE_GRAB_DONE, &clPopupFunnyUnlock::NTF_UNLOCK_POPUP_SHARE_GRAB_DONE);
}
