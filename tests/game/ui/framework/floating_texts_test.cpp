/*
 * These tests check two kinds of short-lived text on screen: a pool of three informer elements
 * that stack above a point, and a text particle that destroys itself. The informer tests call
 * TryInform, then step frames and read each element's state, height, colour and text until it
 * returns to the pool. The particle test steps in exact binary fractions so that fade and
 * destruction can be pinned to single frames.
 */
#include "tests/game/ui/ui_test_world.h"

#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuColorFader.h"
#include "ui/framework/clProfitInformer.h"
#include "ui/framework/clTextParticle.h"

namespace {

class FloatingTexts : public UiWorld {
protected:
    // The race display's pool of three.
    clProfitInformer* informer() {
        menus();
        if (!informer_) {
            informer_ = eng::instantiate("Game/Interface")->getComponentInChildren<clProfitInformer>();
            frame();
        }
        return informer_;
    }
    clProfitInformer* informer_ = nullptr;
};

TEST_F(FloatingTexts, ThreeInformsStackAndAFourthIsDropped) {
    clProfitInformer* p = informer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->elements.size(), 3u);
    for (const auto& e : p->elements)
        EXPECT_FLOAT_EQ(e->transform().localPosition().x, 3000.0f) << "parked";
    // Four requests meet three elements, so texts +0 to +2 each take one and +3 finds none free.
    for (int i = 0; i < 4; ++i)
        p->TryInform("+" + std::to_string(i), {1, 2, 9}, {1, 0, 0, 0.5f});
    EXPECT_EQ(p->activeElementCount, 3);
    for (int i = 0; i < 3; ++i) {
        const auto& e = p->elements[static_cast<std::size_t>(i)];
        const eng::Vec3 pos = e->transform().localPosition();
        EXPECT_FLOAT_EQ(pos.x, 1.0f);
        // The slots stand 0.3 apart, the first already one step above the requested y: 2.3, 2.6
        // and 2.9.
        EXPECT_FLOAT_EQ(pos.y, 2.0f + 0.3f * static_cast<float>(i + 1));
        // The requested z of 9 is not used; depth comes from the slot alone, 0.01, 0.02 and 0.03.
        EXPECT_FLOAT_EQ(pos.z, 0.01f * static_cast<float>(i + 1));
        EXPECT_EQ(e->txtInfo->text, "+" + std::to_string(i)) << "the fourth changed nothing";
        // The request passed alpha 0.5, yet a standing text is fully opaque.
        EXPECT_FLOAT_EQ(e->txtInfo->color.a, 1.0f);
    }
}

TEST_F(FloatingTexts, AnElementStandsRisesFadesAndFreesTheLowestHeight) {
    clProfitInformer* p = informer();
    p->TryInform("+5", {0, 0, 0}, {1, 1, 1, 1});
    auto& e = *p->elements[0];
    frames(15); // 0.25 s standing
    EXPECT_EQ(e.currentState, clProfitInformerElement::STATE_SHOW);
    EXPECT_FLOAT_EQ(e.transform().localPosition().y, 0.3f);
    // 17 frames are about 0.283 s, just past the standing time.
    frames(2);
    EXPECT_EQ(e.currentState, clProfitInformerElement::STATE_RISE);
    frames(10);
    EXPECT_GT(e.transform().localPosition().y, 0.4f);
    EXPECT_LT(e.txtInfo->color.a, 0.8f);
    frames(10);
    EXPECT_EQ(e.currentState, clProfitInformerElement::STATE_IDLE);
    EXPECT_EQ(p->activeElementCount, 0);
    EXPECT_EQ(e.txtInfo->text, "");
    p->TryInform("+6", {0, 0, 0}, {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(e.transform().localPosition().y, 0.3f) << "the lowest height again";
}

TEST_F(FloatingTexts, ATextParticleFadesOutAtTwoSecondsAndIsGoneAtTwoAndAHalf) {
    menus();
    eng::GameObject* obj = eng::instantiate("Particles/PAR_TextParticle");
    ASSERT_NE(obj, nullptr);
    auto* particle = obj->getComponent<clTextParticle>();
    eng::Ref<eng::GameObject> alive(obj);
    particle->ActivateWithText("Awesome!");
    EXPECT_EQ(particle->txtText->text, "Awesome!");
    const float dt = 0.125f; // exact in binary: 16 frames are 2.0 s, 20 are 2.5 s
    // 15 steps reach 1.875 s, one step short of the fade-out.
    for (int i = 0; i < 15; ++i)
        frame(dt);
    EXPECT_FALSE(particle->hasfadedOut);
    EXPECT_FLOAT_EQ(particle->txtText->color.a, 1.0f) << "faded in and standing";
    frame(dt);
    EXPECT_TRUE(particle->hasfadedOut);
    EXPECT_EQ(particle->colorFader->currentState, clMenuColorFader::STATE_FADE_OUT);
    // These bring the clock to 2.375 s; the step after them reaches 2.5 s and the object goes.
    for (int i = 0; i < 3; ++i)
        frame(dt);
    EXPECT_TRUE(alive.alive());
    frame(dt);
    EXPECT_FALSE(alive.alive());
}

} // namespace
