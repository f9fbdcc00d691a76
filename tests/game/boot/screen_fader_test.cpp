/*
 * Tests clScreenFader, which keeps one fade entry for each depth and moves its opacity on by a
 * step every frame. The caller repeats the same mFade request: true means the fade is still
 * running, false that it has finished. The first request makes the fader object, and the fader
 * goes away again after its last entry is removed. One second is 60 frames here, so the expected
 * opacities are fractions of the duration.
 */
#include "boot_world.h"

namespace {

using ScreenFader = BootWorld;
const eng::Color kBlack = eng::Color::black();

// -1 lies outside the opacities from 0 to 1 and so means that no entry has this depth. The fader
// must exist when this is called.
float alphaAt(int depth) {
    for (const auto& f : clScreenFader::pInstance->pFadeList)
        if (f.pGUI.pDepth == depth) return f.pGUI.pAlpha.pCurrent;
    return -1.0f;
}

TEST_F(ScreenFader, BlackInHalfASecondEndsOnTheThirtiethFrameAndStays) {
    ASSERT_TRUE(clScreenFader::mFade(-10, kBlack, 0, 1, 0.5f, false));
    ASSERT_NE(eng::find("ScreenFader"), nullptr);
    frame();
    EXPECT_NEAR(alphaAt(-10), 1.0f / 30.0f, 1e-4);
    int frameDone = 0;
    for (int i = 2; i <= 40 && frameDone == 0; ++i) {
        // Asking again with the same values must not start the fade over, or it would never reach
        // its end on frame 30.
        EXPECT_TRUE(clScreenFader::mFade(-10, kBlack, 0, 1, 0.5f, false)) << i;
        frame();
        if (clScreenFader::pInstance->pFadeList[0].pSate == clScreenFader::enFadeState::Done) frameDone = i;
    }
    EXPECT_EQ(frameDone, 30);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(clScreenFader::mFade(-10, kBlack, 0, 1, 0.5f, false));
        frame();
    }
    EXPECT_EQ(alphaAt(-10), 1.0f);
    EXPECT_EQ(clScreenFader::pInstance->pFadeList.size(), 1u);
}

TEST_F(ScreenFader, RestartInPlaceThenKillWhenDoneRemovesTheFader) {
    clScreenFader::mFade(-10, kBlack, 0, 1, 0.5f, false);
    frames(30);
    // The finished entry is kept, and the same request goes on answering false.
    ASSERT_FALSE(clScreenFader::mFade(-10, kBlack, 0, 1, 0.5f, false));
    // Other opacities, another colour: the same entry starts again, keeping its colour.
    const auto* texture = clScreenFader::pInstance->pFadeList[0].pTexture.get();
    EXPECT_TRUE(clScreenFader::mFade(-10, eng::Color(1, 0, 0), 1, 0, 1.0f, true));
    ASSERT_EQ(clScreenFader::pInstance->pFadeList.size(), 1u);
    EXPECT_EQ(clScreenFader::pInstance->pFadeList[0].pTexture.get(), texture);
    EXPECT_EQ(alphaAt(-10), 1.0f);
    frame();
    EXPECT_NEAR(alphaAt(-10), 1.0f - 1.0f / 60.0f, 1e-4);
    int calls = 0;
    // A one-second fade takes 60 frames and one is already spent, so 100 calls are ample; the cap
    // only ends a loop that would not finish.
    while (clScreenFader::mFade(-10, kBlack, 1, 0, 1.0f, true) && calls < 100) {
        frame();
        ++calls;
    }
    EXPECT_LT(calls, 100);
    EXPECT_TRUE(clScreenFader::pInstance->pFadeList.empty()); // removed by the call that saw it done
    // The list is empty at once, but the fader object itself needs another frame to go.
    frame();
    EXPECT_FALSE(clScreenFader::pInstance);
    EXPECT_EQ(eng::find("ScreenFader"), nullptr);
    // The next request makes a new one.
    EXPECT_TRUE(clScreenFader::mFade(-10, kBlack, 0, 1, 0.5f, false));
    EXPECT_TRUE(clScreenFader::pInstance);
}

TEST_F(ScreenFader, TwoDepthsAreIndependentAndShareAColourTexture) {
    clScreenFader::mFade(-10, kBlack, 0, 1, 0.5f, false);
    clScreenFader::mFade(-20, kBlack, 0, 1, 1.0f, false);
    // Thirty frames are half a second: all of the first fade and half of the second, hence 1.0 and
    // 0.5.
    frames(30);
    EXPECT_EQ(alphaAt(-10), 1.0f);
    EXPECT_NEAR(alphaAt(-20), 0.5f, 1e-4);
    const auto& list = clScreenFader::pInstance->pFadeList;
    EXPECT_EQ(list[0].pTexture, list[1].pTexture);
    EXPECT_EQ(clScreenFader::pInstance->pTextureList.size(), 1u);
    // Takes out this depth only; the entry at -20 keeps its opacity.
    clScreenFader::mFadeKill(-10);
    EXPECT_EQ(alphaAt(-10), -1.0f);
    EXPECT_NEAR(alphaAt(-20), 0.5f, 1e-4);
}

TEST_F(ScreenFader, ColourTextureIsFilledWithTheColour) {
    clScreenFader::mFade(-5, eng::Color(1, 0, 0, 1), 0, 1, 0.5f, false);
    const auto& t = *clScreenFader::pInstance->pFadeList[0].pTexture;
    EXPECT_EQ(t.width(), clScreenFader::cTEXTURE_WIDTH);
    EXPECT_EQ(t.height(), clScreenFader::cTEXTURE_HEIGHT);
    EXPECT_EQ(t.getPixel(0, 0), eng::Color(1, 0, 0, 1));
    EXPECT_EQ(t.getPixel(127, 127), eng::Color(1, 0, 0, 1));
}

TEST_F(ScreenFader, PausedGameStillFadesBySixteenMilliseconds) {
    // With the game's time stopped each frame counts as 0.016 seconds, so ten make 0.16 of a
    // one-second fade. The frame length of 1/60 would give 0.1667, which the tolerance of 0.0001
    // tells apart.
    ctx.time().timeScale = 0;
    clScreenFader::mFade(-10, kBlack, 0, 1, 1.0f, false);
    frames(10);
    EXPECT_NEAR(alphaAt(-10), 0.16f, 1e-4);
}

TEST_F(ScreenFader, ZeroDurationOrEqualOpacitiesFinishOnTheFirstAdvance) {
    clScreenFader::mFade(-1, kBlack, 0, 1, 0.0f, false);
    clScreenFader::mFade(-2, kBlack, 0.5f, 0.5f, 1.0f, false);
    frame();
    // Neither fade has a usable rate, one having no duration and the other no distance to cover.
    // Both must still end exactly on their final opacity, 1 and 0.5.
    for (const auto& f : clScreenFader::pInstance->pFadeList) {
        EXPECT_EQ(f.pSate, clScreenFader::enFadeState::Done) << f.pGUI.pDepth;
        EXPECT_EQ(f.pGUI.pAlpha.pCurrent, f.pGUI.pAlpha.pEnd);
    }
}

} // namespace
