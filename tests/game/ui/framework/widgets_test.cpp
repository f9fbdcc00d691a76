/*
 * Checks the small animated parts menus are built from: a part that springs between two positions,
 * a scaler, a colour fader and a gauge. Each test builds an object by hand, starts the motion and
 * steps frames, reading the transform or sprite colour that the component writes. The loops run
 * for a bounded number of frames, so an animation that never ends shows up as a failed check
 * rather than a hang.
 */
#include "tests/game/ui/ui_test_world.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "ui/framework/clMenuColorFader.h"
#include "ui/framework/clMenuGauge.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuScaler.h"
#include "ui/framework/clSpring2D.h"

namespace {

class WidgetsTest : public UiWorld {
protected:
    // The screen size is set before menus() is called and before any part is built, as world
    // positions depend on the aspect.
    void SetUp() override {
        ctx.screen().width = 576; // aspect 0.5625
        ctx.screen().height = 1024;
        menus();
    }
    // The spring goes on before the position component that moves with it, and the positions and
    // flags are filled in before the build is closed.
    clMenuPositionComponent& part(bool world, bool hidden = false) {
        eng::GameObject* o = ctx.scene().createObject("Part");
        o->addComponent<clSpring2D>();
        eng::Scene& s = ctx.scene();
        s.beginBuild();
        auto* p = o->addComponent<clMenuPositionComponent>();
        p->showingPosition = {1, 2, 3};
        p->hiddenPosition = {-4, 2, 3};
        p->useWorldPosition = world;
        p->isHidding = hidden;
        s.endBuild(o);
        return *p;
    }
};

TEST_F(WidgetsTest, WorldPositionScalesWithTheScreenAspect) {
    // The showing x of 1 shrinks to 0.7503 at this aspect. The tolerance is tight enough to tell
    // that from a plain 0.75; a local position is left as given.
    EXPECT_NEAR(part(true).transform().localPosition().x, 0.7503f, 1e-4f);
    EXPECT_FLOAT_EQ(part(false).transform().localPosition().x, 1.0f);
}

TEST_F(WidgetsTest, SpringDelayHoldsThePartThenMovesInTheFrameItRunsOut) {
    auto& p = part(false, true);
    frame();
    p.SpringToShowingPosition(0.3f);
    const float x0 = p.transform().localPosition().x;
    frames(2, 0.125f); // 0.25 s of the 0.3
    EXPECT_FLOAT_EQ(p.transform().localPosition().x, x0);
    frame(0.125f); // the delay runs out in this frame, which already moves
    EXPECT_GT(p.transform().localPosition().x, x0);
    // Two seconds, enough for the spring to come to rest.
    frames(120);
    EXPECT_TRUE(p.IsIdle());
    EXPECT_FLOAT_EQ(p.transform().localPosition().x, 1.0f);
    // The spring works in x and y only, so z must come through unchanged.
    EXPECT_FLOAT_EQ(p.transform().localPosition().z, 3.0f);
}

TEST_F(WidgetsTest, OvershootScalerGrowsPastFullSizeAndSettles) {
    eng::GameObject* o = ctx.scene().createObject("Scaled");
    auto* s = o->addComponent<clMenuScaler>();
    s->style = clMenuScaler::STYLE_OVERSHOT;
    s->overshot = 0.2f;
    s->interpolationTime = 0.25f;
    // Starting from the scaled-out state makes the growth cover the whole range.
    s->SetScaledOut();
    s->ScaleIn(false);
    float peak = 0;
    for (int i = 0; i < 60 && !s->IsIdle(); ++i) {
        frame();
        peak = std::max(peak, o->transform().localScale().x);
    }
    // The peak is full size plus the overshoot, 1 + 0.2. The exact comparison means one frame has
    // to land on the top itself, not just near it.
    EXPECT_FLOAT_EQ(peak, 1.2f);
    EXPECT_TRUE(s->IsIdle());
    EXPECT_EQ(o->transform().localScale(), eng::Vec3(1, 1, 1));
}

TEST_F(WidgetsTest, FaderStyles) {
    struct Case {
        clMenuColorFader::STYLE style;
        bool idleAtEnd;
        // A negative value means the alpha is not checked, because a looping fade may be anywhere
        // when the frames end.
        float alphaAtEnd;
    };
    for (const Case c :
         {Case{clMenuColorFader::STYLE_DEFAULT, true, 1}, Case{clMenuColorFader::STYLE_LOOP_ONCE, true, 0},
          Case{clMenuColorFader::STYLE_LOOP, false, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        eng::GameObject* o = ctx.scene().createObject("Faded");
        auto* sprite = o->addComponent<eng::SpriteRenderer>();
        auto* f = o->addComponent<clMenuColorFader>();
        f->style = c.style;
        // A quarter second is 15 frames, so the 60 below leave room for a fade in and out (30
        // frames) and for a second round of the loop.
        f->UpdateInterpolationTime(0.25f);
        f->FadeIn(false);
        bool everIdle = false;
        for (int i = 0; i < 60; ++i) {
            frame();
            // Catches a loop that goes idle for a moment at a turning point, which the check after
            // the last frame alone would miss.
            everIdle = everIdle || f->IsIdle();
        }
        EXPECT_EQ(f->IsIdle(), c.idleAtEnd);
        EXPECT_EQ(everIdle, c.idleAtEnd);
        if (c.alphaAtEnd >= 0) {
            EXPECT_FLOAT_EQ(sprite->color.a, c.alphaAtEnd);
        }
    }
}

TEST_F(WidgetsTest, GaugeClampsItsValue) {
    eng::GameObject* o = ctx.scene().createObject("Gauge");
    o->addComponent<eng::SpriteRenderer>();
    auto* g = o->addComponent<clMenuGauge>();
    // One value above the range, one below it and one inside: 1.7 becomes 1, -0.2 becomes 0, and
    // 0.25 passes unchanged.
    const std::pair<float, float> cases[] = {{1.7f, 1}, {-0.2f, 0}, {0.25f, 0.25f}};
    for (auto [in, out] : cases) {
        g->SetValue(in);
        EXPECT_FLOAT_EQ(g->value, out);
        // The gauge shows its value as the object's x scale, so the clamped value has to reach the
        // transform as well as the field.
        EXPECT_FLOAT_EQ(o->transform().localScale().x, out);
    }
}

} // namespace
