/*
 * Runs the options screen. start writes the notice line and picks the sound icon, and the handlers
 * then answer the buttons through the names in kNames and the table that mSubOptions fills.
 * willExit links them: once back is pressed it is true, and later presses of back, sound or the
 * tutorial reset are ignored while the screen slides away.
 */
#include "ui/screens/clSubOptions.h"

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/trace.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "profile/clProfileManager.h"
#include "shared/clGameDefs.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopupManager.h"
#include "ui/framework/clSoundCalls.h"
#include "ui/screens/clScreenTexts.h"
#include "ui/screens/clScreensTypes.h"

namespace {
// Added in this order, removed in the same order.
constexpr const char* kNames[] = {cNTF_BTN_SOUND, cNTF_BACK_BTN_PRESSED, cNTF_RESET_TUTORIAL_BTN,
                                  cNTF_BTN_PRIVACY};

} // namespace

void clSubOptions::start() {
    if (eng::TextMesh* t = txtCopyright.get()) t->setText(cNOTICE);
    UpdateSoundVisualState();
}

void clSubOptions::SpringInComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToShowingPosition(0);
}

void clSubOptions::SpringOutComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToHiddenPosition(0);
}

void clSubOptions::RegisterObservers() {
    mObserve(kNames, true);
}

void clSubOptions::UnRegisterObservers() {
    mObserve(kNames, false);
}

void clSubOptions::NTF_BACK_BTN_PRESSED() {
    if (willExit) return;
    // Set before anything else happens, so that the slide and the menu request are made only once,
    // whether back came from the button or through mBack.
    willExit = true;
    SpringOutComponents();
    if (clMenuManager* m = clMenuManager::GetInstance())
        m->RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
}

void clSubOptions::NTF_BTN_SOUND() {
    if (willExit) return;
    pCheatCount += 1;
    // Toggle first, then ask: the branch below must see the new setting, so that the click is
    // heard only when sound has just come on.
    clSoundCalls::mToggleSoundAndMusic();
    if (clSoundCalls::mGetSoundCapabilities())
        clSoundCalls::mPlaySound(clGameDefs::cSOUND_CLICK_TAP);
    else
        clSoundCalls::mStopSound();
    UpdateSoundVisualState();
}

void clSubOptions::NTF_RESET_TUTORIAL_BTN() {
    if (willExit) return;
    if (clProfileManager* p = clGameRefs::pProfileManager.get()) {
        p->mSetTutorial(true);
        // Saved at once, so the reset does not depend on a later save.
        p->mSaveData();
    }
    // The popup is the only visible answer to this button, as nothing on the options screen itself
    // changes. Its title is left empty.
    clMenuManager* m = clMenuManager::GetInstance();
    if (clPopupManager* p = m ? m->pPopupManager.get() : nullptr)
        p->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "", cTUTORIAL_NOTICE, clScreenTexts::mButtonOk(), "",
                          true);
}

void clSubOptions::NTF_BTN_PRIVACY() {
    // The address is read from the settings at each press, with the built-in one as the fallback.
    eng::Platform::openUrl(eng::settings().getString(cPRIVACY_URL_KEY, cPRIVACY_URL_DEFAULT));
}

void clSubOptions::UpdateSoundVisualState() {
    // Called from start and after each toggle, because the icon is a plain copy of the setting at
    // that moment.
    if (eng::SpriteRenderer* s = srSoundIcon.get())
        s->texture = clSoundCalls::mGetSoundCapabilities() ? sprSoundOn : sprSoundOff;
}

void clScreensTypes::mSubOptions() {
    eng::MessageTable::of<clSubOptions>()
        .add(cNTF_BACK_BTN_PRESSED, &clSubOptions::NTF_BACK_BTN_PRESSED)
        .add(cNTF_BTN_SOUND, &clSubOptions::NTF_BTN_SOUND)
        .add(cNTF_RESET_TUTORIAL_BTN, &clSubOptions::NTF_RESET_TUTORIAL_BTN)
        .add(cNTF_BTN_PRIVACY, &clSubOptions::NTF_BTN_PRIVACY);
    // While the options screen stands: whether back was pressed and which sound icon shows.
    eng::Trace::add("options", [](eng::JsonWriter& w) {
        const auto* o = clMenuManager::mShown<clSubOptions>();
        if (!o) return false;
        const eng::SpriteRenderer* icon = o->srSoundIcon.get();
        // The texture must be present as well as equal: with no textures loaded, null would equal
        // null and the trace would say "on".
        const bool on = icon && icon->texture && icon->texture == o->sprSoundOn;
        w.beginObject().field("soundIcon", on ? "on" : "off").field("willExit", o->willExit).endObject();
        return true;
    });
}
