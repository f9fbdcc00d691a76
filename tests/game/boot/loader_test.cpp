/*
 * Tests clLoader, which makes the managers over successive frames, then fades the screen to black,
 * hands over to the game manager's main menu and removes itself. The loader advances with the
 * scene, so the tests step frames and compare its step counters, the scene's root objects, the log
 * and the fader's opacity. Loading takes 12 frames, which is the number the later tests skip to
 * reach the fade-out.
 */
#include "boot_world.h"

#include "ads/clAdManager.h"
#include "audio/clSoundManager.h"
#include "boot/clGameManager.h"
#include "boot/clLoader.h"
#include "boot/clSplashLoader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "level/clAssetManager.h"
#include "level/clLevelManager.h"
#include "news/clNewsManager.h"
#include "profile/clProfileManager.h"
#include "shared/clPlayfield.h"
#include "ui/framework/clUiArt.h"

namespace {

class Loader : public BootWorld {
protected:
    clLoader* makeLoader() { return eng::scene().createObject("Loader")->addComponent<clLoader>(); }
    std::vector<std::string> rootNames() {
        std::vector<std::string> names;
        for (auto* o : eng::scene().roots())
            names.push_back(o->name());
        return names;
    }
};

TEST_F(Loader, TenStepsOneFramePerStepWithAudioTakingThree) {
    clLoader* loader = makeLoader();
    EXPECT_EQ(clGameRefs::pLoader.get(), loader);
    eng::ScopedLogCapture log;
    struct Expect {
        int outer, inner;
        std::vector<std::string> newRoots;
    };
    // The outer step stays at 1 for three frames while the inner one counts the parts of the
    // audio. Ten steps therefore take 3 + 9 = 12 frames, one row for each.
    const Expect steps[] = {
        {1, 0, {"AdManager", "SoundManager"}},
        {1, 1, {}},
        {1, 2, {}},
        {2, 0, {}},
        {3, 0, {"ProfileManager", "Playfield"}},
        {4, 0, {}}, // country, language, Europe
        {5, 0, {"NewsManager"}},
        {6, 0, {"AssetManager"}},
        {7, 0, {}},
        {8, 0, {"LevelManager"}},
        {9, 0, {"GameManager"}},
        {10, 0, {}},
    };
    // The loader is a root already, so it must not show up as new in the first frame.
    std::size_t known = rootNames().size();
    int frameNo = 0;
    for (const auto& s : steps) {
        frame();
        ++frameNo;
        EXPECT_EQ(loader->pLoadStep.pOuter, s.outer) << "frame " << frameNo;
        EXPECT_EQ(loader->pLoadStep.pInner, s.inner) << "frame " << frameNo;
        auto names = rootNames();
        // Takes the names past those already known. This relies on new roots joining at the end of
        // the list and on no root going away during loading.
        std::vector<std::string> added(names.begin() + static_cast<long>(known), names.end());
        EXPECT_EQ(added, s.newRoots) << "frame " << frameNo;
        known = names.size();
        // Locale detection runs after the profile manager and before the news manager.
        EXPECT_EQ(log->contains("Country:  Europe: False Language: "), frameNo >= 6) << "frame " << frameNo;
    }
    EXPECT_EQ(loader->pTitleCtrl, clLoader::enTitleCtrl::FadeOut);
    EXPECT_TRUE(clGameRefs::pAdManager && clGameRefs::pSoundManager && clGameRefs::pProfileManager &&
                clGameRefs::pPlayfield && clGameRefs::pNewsManager && clGameRefs::pAssetManager &&
                clGameRefs::pLevelManager && clGameRefs::pGameManager);
    EXPECT_EQ(log->count("clGameData.Reset"), 1u); // the game manager's first enable
}

TEST_F(Loader, AudioThatLoadsAtOnceTakesOneFrame) {
    clLoader* loader = makeLoader();
    frame();
    // Puts the audio on its last part, so the next frame moves from outer step 1 to 2 without
    // stopping at inner steps 1 and 2.
    clGameRefs::pSoundManager->pLoadStep = clSoundManager::cLOAD_AUDIO_STEP_COUNT - 1;
    frame();
    EXPECT_EQ(loader->pLoadStep.pOuter, 2);
    EXPECT_EQ(loader->pLoadStep.pInner, 0);
}

TEST_F(Loader, HandsOverOnlyOnceTheScreenIsBlackThenGoes) {
    eng::scene().createObject("Splash")->addComponent<clSplashLoader>();
    clLoader* loader = makeLoader();
    frames(12);
    ASSERT_EQ(loader->pTitleCtrl, clLoader::enTitleCtrl::FadeOut);
    // 0 means no hand-over yet. The loop starts at 13, so it cannot be mistaken for a real frame
    // number.
    int handOverFrame = 0;
    float alphaBefore = 0;
    for (int i = 13; i <= 80 && !handOverFrame; ++i) {
        // Read before the frame runs, so at the hand-over it holds the opacity that the loader
        // acted on, before the menu's fade-in lowers it.
        if (clScreenFader::pInstance && !clScreenFader::pInstance->pFadeList.empty())
            alphaBefore = clScreenFader::pInstance->pFadeList[0].pGUI.pAlpha.pCurrent;
        frame();
        if (!clGameRefs::pLoader)
            handOverFrame = i;
        else
            EXPECT_LT(alphaBefore, 1.0f + 1e-6f);
    }
    // The fade starts on frame 13, advances from frame 14 and is done on frame 43; the
    // loader sees it done on the next frame.
    EXPECT_EQ(handOverFrame, 44);
    EXPECT_EQ(alphaBefore, 1.0f);
    EXPECT_EQ(eng::find("/Loader"), nullptr);
    clGameManager* gm = clGameRefs::pGameManager.get();
    EXPECT_EQ(gm->pPrgCtrl, clGameManager::enPrgCtrl::MainMenu);
    EXPECT_EQ(gm->pMainMenu, clGameManager::enMenuCtrl::FadeIn);
    // The splash is still there in the hand-over frame and goes in the next one.
    ASSERT_NE(eng::find("Splash"), nullptr);
    frame();
    EXPECT_EQ(eng::find("Splash"), nullptr);
    // The black overlay stays until the main menu fades it away.
    ASSERT_TRUE(clScreenFader::pInstance);
    // 1 - 2/60 is about 0.967, so the overlay is already on its way down but still nearly opaque
    // one frame after the hand-over.
    EXPECT_NEAR(clScreenFader::pInstance->pFadeList[0].pGUI.pAlpha.pCurrent, 1.0f - 2.0f / 60.0f, 1e-4);
}

// What the screens will show is painted behind the fade to black, a painter a frame, each once,
// and all of it before the hand-over builds the main menu.
TEST_F(Loader, PaintsTheScreensPicturesAheadOneAFrameWhileItFadesOut) {
    // Empties the shared queue; mPaintAhead answers false once nothing is left. A painter still
    // waiting would take one of the frames counted below.
    while (clUiArt::mPaintAhead()) {
    } // the game's own screens' pictures
    // The painters hold a reference to this vector, so both must have run before the test ends.
    std::vector<std::int64_t> ranAt;
    clUiArt::mAddAhead([&] { ranAt.push_back(eng::time().frameCount); });
    clUiArt::mAddAhead([&] { ranAt.push_back(eng::time().frameCount); });
    clLoader* loader = makeLoader();
    frames(12);
    ASSERT_EQ(loader->pTitleCtrl, clLoader::enTitleCtrl::FadeOut);
    EXPECT_TRUE(ranAt.empty()) << "none while the managers are made";
    // Three frames for two painters: the third one shows that neither is run again.
    frames(3);
    ASSERT_EQ(ranAt.size(), 2u);
    EXPECT_EQ(ranAt[0], 13);
    EXPECT_EQ(ranAt[1], 14);
    // Goes on to frame 55, well past the hand-over, to check that the count still stands at two
    // afterwards.
    frames(40);
    EXPECT_FALSE(clGameRefs::pLoader);
    EXPECT_EQ(ranAt.size(), 2u);
    EXPECT_FALSE(clUiArt::mPaintAhead());
}

} // namespace
