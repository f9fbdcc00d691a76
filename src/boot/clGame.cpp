/*
 * Ties the game to the engine: mHooks bundles the identity, the setting keys, the command-line
 * options, the boot step and the frame-state query into one structure. The options are written
 * into static variables that the boot step reads later, so parsing has to come before booting.
 * Booting builds either the demo scene or the first real scene, whose loader, splash and menu
 * objects carry on from there. mFrameState only reads the shared game references and sums up the
 * current phase in one word.
 */
#include "boot/clGame.h"

#include <CLI/CLI.hpp>

#include "ads/clAdServices.h"
#include "ads/clAdsTypes.h"
#include "audio/clAudioTypes.h"
#include "audio/clSoundManagerDefs.h"
#include "boot/clBootTypes.h"
#include "boot/clGameManager.h"
#include "boot/clGameManual.h"
#include "boot/clLoader.h"
#include "boot/clSettingKeys.h"
#include "boot/clShowOnBoot.h"
#include "boot/clSplashLoader.h"
#include "engine/core/context.h"
#include "engine/device/links.h"
#include "fx/clDemoScene.h"
#include "fx/clDevTools.h"
#include "fx/clGameFx.h"
#include "loc/clLocStringSheet.h"
#include "loc/clLocTypes.h"
#include "news/clNewsManager.h"
#include "news/clNewsTypes.h"
#include "platform/clGameServices.h"
#include "platform/clPlatformTypes.h"
#include "profile/clProfileManagerDefs.h"
#include "profile/clProfileTypes.h"
#include "race/clAutoPlayer.h"
#include "race/clEngine.h"
#include "race/clKeyControl.h"
#include "race/clMainCamera.h"
#include "race/clRaceTypes.h"
#include "shared/clGameRefs.h"
#include "shop/clShopTypes.h"
#include "ui/framework/clFrameworkTypes.h"
#include "ui/framework/clMenuManager.h"
#include "ui/screens/clPauseControl.h"
#include "ui/screens/clScreensTypes.h"
#include "ui/screens/clShowTable.h"

eng::AppIdentity clGame::mIdentity() {
    eng::AppIdentity id;
    id.name = "Tollimere";
    id.version = "1.0.0";
    id.windowTitle = "Tollimere";
    id.saveFolderName = "tollimere";
    id.configFolderName = "tollimere";
    // The names come from the constants of the classes they belong to, so renaming a file there
    // carries over to this list. A new save file has to be added here by hand.
    id.saveFiles = {clProfileManagerDefs::cDATA_FILENAME, clSoundManagerDefs::cSOUND_DATA_FILENAME,
                    clNewsManager::cDATA_FILENAME,        clNewsManager::cINFO_FILENAME,
                    clNewsManager::cVIDEO_FILENAME,       clAdServices::cCONSENT_FILENAME,
                    clGameServices::cDATABASE_FILE};
    id.fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; // fonts-dejavu-core
    // Japanese and Chinese, which DejaVu lacks.
    id.fontFallbackFiles = {
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"}; // fonts-droid-fallback
    id.dataFolderVariable = "TOLLIMERE_DATA_DIR";
    id.fontVariable = "TOLLIMERE_FONT";
    return id;
}

// Folders are listed one by one, lower layers before those built on them; a new folder needs its
// own call at the matching place.
void clGame::mRegisterTypes() {
    clProfileTypes::mRegister();
    clLocTypes::mRegister();
    clPlatformTypes::mRegister();
    clAudioTypes::mRegister();
    clFrameworkTypes::mRegister();
    clRaceTypes::mRegister();
    clNewsTypes::mRegister();
    clAdsTypes::mRegister();
    clScreensTypes::mRegister();
    clShopTypes::mRegister();
    clBootTypes::mRegister();
}

eng::GameHooks clGame::mHooks() {
    eng::GameHooks h;
    h.identity = mIdentity();
    // Any key neither the engine's table nor the game's names warns at start-up.
    const std::span<const eng::SettingKey> keys = clSettingKeys::mKeys();
    // Copies the keys, so the hooks do not depend on the span after this method returns.
    h.settingKeys.assign(keys.begin(), keys.end());
    // Static because the option parser keeps references to these variables and the boot step reads
    // them after mHooks has returned. As statics they are also visible to both lambdas without a
    // capture.
    static bool demo = false;
    static bool autoplay = false;
    static std::string show;
    h.addOptions = [](CLI::App& cli) {
        cli.footer(clGameManual::mText());
        cli.add_flag("--demo", demo, "Show the renderer's demo scene instead of the game");
        cli.add_flag("--autoplay", autoplay, "A bot plays run after run through the same input as a player");
        // The help text and the check on the value both come from clShowTable, so an entry added
        // there needs no change here. A name outside the table is refused while the command line
        // is parsed.
        std::string names;
        for (const auto& e : clShowTable::mEntries())
            names += std::string("\n  ") + e.pName + "  " + e.pWhat;
        cli.add_option("--show", show, "Open a screen or popup over the main menu after the boot:" + names)
            ->check(CLI::IsMember(clShowTable::mNames()));
    };
    h.boot = [](const eng::AppOptions&) {
        // A desktop has no store app: the rate button opens the store's web page instead.
        eng::Links::setStoreWebAddress("https://play.google.com/store/apps/details?id=");
        // The demo replaces the game altogether: no first scene is made, and --autoplay and --show
        // have no effect with it.
        if (demo) {
            clDemoScene::mBuild();
            return;
        }
        // The first scene's objects are created before the bot and the --show helper, which are
        // extras on top of a normal boot.
        mCreateFirstScene();
        if (autoplay) eng::scene().createObject("AutoPlayer")->addComponent<clAutoPlayer>();
        // An empty name means that the option was not given.
        if (!show.empty())
            eng::scene().createObject("ShowOnBoot")->addComponent<clShowOnBoot>()->pName = show;
    };
    h.frameState = &clGame::mFrameState;
    return h;
}

// If the scenery prefab gives no object, only the naming is skipped and the rest of the scene is
// still built.
void clGame::mCreateFirstScene() {
    // The sea, the sky and the main camera belong to the scene and outlive every run.
    if (eng::GameObject* scenery = eng::instantiate(clEngine::cPREFAB_SCENERY_PATH))
        scenery->setName("Scenery");
    eng::scene().createObject("Loader")->addComponent<clLoader>();
    // Black with the game's name over the bare sea while the managers load.
    eng::scene().createObject("Splash")->addComponent<clSplashLoader>();
    eng::scene().createObject("KeyControl")->addComponent<clKeyControl>();
    eng::scene().createObject("Pause")->addComponent<clPauseControl>();
    // The haptic roll's holder and the development aids.
    eng::GameObject* fx = eng::scene().createObject("GameFx");
    fx->addComponent<clGameFx>();
    fx->addComponent<FrameRate>();
    fx->addComponent<clFPS>();
    // Both development aids are off unless their setting is turned on.
    if (eng::settings().getBool("dev.store_screenshots", false)) fx->addComponent<clTakeStoreScreenshots>();
    if (eng::settings().getBool("dev.string_sheet", false)) eng::instantiate(clLocStringSheet::cPREFAB);
    // The menus wait, uninitialised, until the game manager builds the main menu.
    eng::instantiate(clMenuManager::cPREFAB_MENU_MANAGER);
}

// Goes from the outside in: first the game manager's phase, then the run, then the camera. The
// results are string literals, so the pointer stays valid for as long as the program runs.
const char* clGame::mFrameState() {
    using enGm = clGameManager::enPrgCtrl;
    clGameManager* gm = clGameRefs::pGameManager.get();
    // Before the manager exists, and while it is in Null or Idle, the game counts as still
    // booting.
    if (!gm || gm->pPrgCtrl == enGm::Null || gm->pPrgCtrl == enGm::Idle) return "boot";
    switch (gm->pPrgCtrl) {
    case enGm::MainMenu:
    case enGm::Start:
        return "menu";
    case enGm::Play:
        break;
    // Any phase not named above counts as an outcome, so a new value of enPrgCtrl lands here until
    // it gets its own case.
    default:
        return "outcome";
    }
    // Reached only in the Play phase. The reference and the script behind it are checked
    // separately, since either may be empty; without a run the checks below fall through to
    // "race".
    clEngine* run = clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
    if (run &&
        (run->pPrgCtrl == clEngine::enPrgCtrl::Victory || run->pPrgCtrl == clEngine::enPrgCtrl::Defeat))
        return "outcome";
    // Asked after the run's result, so a victory or defeat takes precedence over a camera that is
    // in its Goal state.
    clMainCamera* camera = clGameRefs::pMainCamera ? clGameRefs::pMainCamera->pScript.get() : nullptr;
    if (camera && camera->pPrgCtrl == clMainCamera::enPrgCtrl::Goal) return "goal";
    return "race";
}
