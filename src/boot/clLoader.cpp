/*
 * Boots the game as a small state machine: start() enters the Load state, mLoad works through
 * numbered steps that create the managers, and FadeOut blackens the screen before mHandOver passes
 * control to the game manager. The step order matters, since later steps use what earlier ones
 * registered in clGameRefs. A missing template or component aborts the program. After the
 * hand-over the loader unregisters and destroys itself.
 */
#include "boot/clLoader.h"

#include <cstdlib>

#include "ads/clAdManager.h"
#include "audio/clSoundManager.h"
#include "boot/clBootTypes.h"
#include "boot/clGameManager.h"
#include "boot/clScreenFader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "level/clAssetManager.h"
#include "level/clLevelManager.h"
#include "level/clMonoBase.h"
#include "news/clNewsManager.h"
#include "profile/clProfileManager.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"
#include "shared/clPlayfield.h"
#include "ui/framework/clUiArt.h"
#include "util/clAuxFunctions.h"

namespace {

// The game cannot start without its managers: a missing one stops the boot loudly.
[[noreturn]] void mFatal(const std::string& aWhat) {
    // Logged first, because abort() ends the process without running destructors or exit handlers.
    eng::logLine("ERROR: " + aWhat);
    std::abort();
}

// Instantiates a template, names the object and returns a handle to its T component. Either
// failure aborts, so a caller may use the result without a null test.
template <class T> eng::Ref<T> mCreate(const char* aPath, const char* aName) {
    eng::GameObject* obj = eng::instantiate(aPath);
    if (!obj) mFatal(std::string("manager template not found: ") + aPath);
    obj->setName(aName);
    T* manager = obj->getComponent<T>();
    if (!manager) mFatal(std::string("template ") + aPath + " has no manager component");
    return eng::Ref<T>(manager);
}

} // namespace

const char* clLoader::mName(enPrgCtrl aValue) {
    switch (aValue) {
    case enPrgCtrl::Login:
        return "Login";
    case enPrgCtrl::Title:
        return "Title";
    default:
        return "Null";
    }
}

const char* clLoader::mName(enTitleCtrl aValue) {
    switch (aValue) {
    case enTitleCtrl::FadeIn:
        return "FadeIn";
    case enTitleCtrl::Load:
        return "Load";
    case enTitleCtrl::FadeOut:
        return "FadeOut";
    default:
        return "Null";
    }
}

void clLoader::awake() {
    clGameRefs::pLoader = eng::Ref<clLoader>(this);
}

void clLoader::start() {
    pPrgCtrl = enPrgCtrl::Title;
    // Starts at Load, so the boot goes without the title's FadeIn state.
    pTitleCtrl = enTitleCtrl::Load;
    pLoadStep = {};
}

void clLoader::update() {
    if (pPrgCtrl == enPrgCtrl::Title) mTitle();
}

void clLoader::mTitle() {
    switch (pTitleCtrl) {
    case enTitleCtrl::FadeIn:
        if (!clScreenFader::mFade(cFADE_DEPTH, eng::Color::black(), 1.0f, 0.0f, cFADE_TIME, true))
            pTitleCtrl = enTitleCtrl::Load;
        break;
    case enTitleCtrl::Load:
        mLoad();
        break;
    case enTitleCtrl::FadeOut:
        // The screens' pictures are painted behind the fade, one a frame, not on the menu's first frame.
        clUiArt::mPaintAhead();
        // The finished overlay is kept. clGameManager fades at the same depth, -10, so its menu
        // fade-in takes over this overlay and the screen stays black in between.
        if (!clScreenFader::mFade(cFADE_DEPTH, eng::Color::black(), 0.0f, 1.0f, cFADE_TIME, false))
            mHandOver();
        break;
    case enTitleCtrl::Null:
        break;
    }
}

// Runs one step per update. Cases that break fall to the increment at the end; cases that return
// set pOuter themselves or stay where they are. Nine steps take one update each and the audio step
// at least one, so loading takes ten updates or more.
void clLoader::mLoad() {
    switch (pLoadStep.pOuter) {
    case 0:
        mCreateAdManager();
        mCreateSoundManager();
        break;
    // Repeats until mLoadAudio returns true, with pInner counting the updates spent. If it is true
    // on the third call, pInner has reached 3 and is cleared for step 2. The sound manager is
    // there because step 0 would have aborted without it.
    case 1:
        pLoadStep.pInner += 1;
        if (clGameRefs::pSoundManager->mLoadAudio()) {
            pLoadStep.pInner = 0;
            pLoadStep.pOuter = 2;
        }
        return;
    case 2:
        mCreateProfileManager();
        mCreatePlayfield();
        break;
    case 3:
        clGameData::mInitiate();
        break;
    case 4:
        mCreateNewsManager();
        break;
    case 5:
        mCreateAssetManager();
        break;
    case 6:
        if (!clGameRefs::pAssetManager) mFatal("the asset manager does not exist");
        pLoadStep.pInner = 0;
        pLoadStep.pOuter = 7;
        return;
    case 7:
        mCreateLevelManager();
        break;
    case 8:
        mCreateGameManager();
        break;
    // Step 10 has no case, so mLoad would do nothing if called again.
    case 9:
        pTitleCtrl = enTitleCtrl::FadeOut;
        pLoadStep.pOuter = 10;
        return;
    default:
        return;
    }
    pLoadStep.pOuter += 1;
}

// Runs once the screen is fully black: everything after it is built behind it.
void clLoader::mHandOver() {
    clMonoBase::pWarmUpDone = true;
    clGameRefs::pAdManager->mStart();
    clGameManager* gm = clGameRefs::pGameManager.get();
    gm->mCreateMainMenu();
    gm->mCreateEngine();
    gm->pMainMenu = clGameManager::enMenuCtrl::FadeIn;
    gm->pPrgCtrl = clGameManager::enPrgCtrl::MainMenu;
    // From here the "loader" trace entry finds no loader and writes nothing.
    clGameRefs::pLoader.reset();
    pPrgCtrl = enPrgCtrl::Null;
    pTitleCtrl = enTitleCtrl::Null;
    // Last, as the object being destroyed is the one this method runs on.
    eng::destroy(&gameObject());
}

void clLoader::mFireParticle(const std::string& aParticle) {
    clAuxFunctions::mFireParticle(aParticle, eng::Vec3(0.0f, 0.0f, -50.0f));
}

void clLoader::mCreateAdManager() {
    clGameRefs::pAdManager = mCreate<clAdManager>("Managers/AdManager", "AdManager");
}
void clLoader::mCreateSoundManager() {
    clGameRefs::pSoundManager = mCreate<clSoundManager>("Managers/SoundManager", "SoundManager");
}
void clLoader::mCreateProfileManager() {
    clGameRefs::pProfileManager = mCreate<clProfileManager>("Managers/ProfileManager", "ProfileManager");
}
void clLoader::mCreatePlayfield() {
    clGameRefs::pPlayfield = mCreate<clPlayfield>("Playfield", "Playfield");
}
void clLoader::mCreateNewsManager() {
    clGameRefs::pNewsManager = mCreate<clNewsManager>("Managers/NewsManager", "NewsManager");
}
void clLoader::mCreateAssetManager() {
    clGameRefs::pAssetManager = mCreate<clAssetManager>("Managers/AssetManager", "AssetManager");
}
void clLoader::mCreateLevelManager() {
    clGameRefs::pLevelManager = mCreate<clLevelManager>("Managers/LevelManager", "LevelManager");
}
void clLoader::mCreateGameManager() {
    clGameRefs::pGameManager = mCreate<clGameManager>("Managers/GameManager", "GameManager");
}

// Looks the loader up on each call, so the entry can outlive it: it returns false before awake()
// and after the hand-over.
void clBootTypes::mLoader() {
    eng::Trace::add("loader", [](eng::JsonWriter& w) {
        clLoader* loader = clGameRefs::pLoader.get();
        if (!loader) return false;
        w.beginObject()
            .field("pInner", loader->pLoadStep.pInner)
            .field("pOuter", loader->pLoadStep.pOuter)
            .field("pPrgCtrl", clLoader::mName(loader->pPrgCtrl))
            .field("pTitleCtrl", clLoader::mName(loader->pTitleCtrl))
            .endObject();
        return true;
    });
}
