/*
 * Carries one question from the consent service to the popup manager and its answer back. mPresent
 * stores the callback in a helper component and opens the box; the box's notification then reaches
 * NTF_CONSENT_ANSWER through the message table filled at the end.
 */
#include "ads/clConsentDialog.h"

#include "ads/clAdsTypes.h"
#include "engine/core/context.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopupManager.h"

bool clConsentDialog::mPresent(std::function<void(bool)> aAnswer) {
    clMenuManager* menus = clMenuManager::GetInstance();
    clPopupManager* popups = menus ? menus->pPopupManager.get() : nullptr;
    if (!popups) return false;
    eng::GameObject* obj = eng::scene().createObject("ConsentDialog");
    auto* dialog = obj->addComponent<clConsentDialog>();
    dialog->pAnswer = std::move(aAnswer);
    clNotificationCenter::AddObserver(dialog, cNTF_CONSENT_ANSWER);
    dialog->pPopupID = popups->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_A, cCAPTION, cMESSAGE,
                                                 cACCEPT, cDECLINE, cNTF_CONSENT_ANSWER, true);
    // A negative id means that no box opened. The helper goes again, and the caller learns from
    // false that no answer will come.
    if (dialog->pPopupID < 0) {
        eng::destroy(obj);
        return false;
    }
    return true;
}

void clConsentDialog::NTF_CONSENT_ANSWER(const clNotification& aNotification) {
    // An empty callback means the answer was already given, so a second notification is ignored.
    if (!pAnswer) return;
    const bool accepted =
        aNotification.mGetInt(clPopupManager::HASH_RESULT, -1) == clPopupManager::RESULT_BTN_A;
    // Moved to a local first, because the helper that owns the callback is given up for
    // destruction before the call.
    auto answer = std::move(pAnswer);
    pAnswer = nullptr;
    clNotificationCenter::RemoveObserver(this, cNTF_CONSENT_ANSWER);
    eng::destroy(&gameObject());
    answer(accepted);
}

void clAdsTypes::mConsentDialog() {
    eng::MessageTable::of<clConsentDialog>().add(cNTF_CONSENT_ANSWER, &clConsentDialog::NTF_CONSENT_ANSWER);
}
