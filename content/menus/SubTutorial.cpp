// The tutorial: a finger comes down on the drag track and drags the skier left and right;
// one button starts the run.
#include <memory>

#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/anim/animator.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clSubTutorial.h"
#include "ui/screens/clTutorialHand.h"

namespace {
using B = clUiBuild;
using P = clMenuParts;
using H = clTutorialHand;

eng::PoseKey k(float aTime, eng::Vec3 aValue) {
    return {aTime, aValue};
}

// The finger ("Finger") and the skier it steers ("Skier") along the track, by state.
std::shared_ptr<const eng::AnimatorController> handController() {
    static const std::shared_ptr<const eng::AnimatorController> c = [] {
        auto ctl = std::make_shared<eng::AnimatorController>();
        const float up = 1.0f, x = 1.5f;
        eng::PoseClip touch{H::cSTATE_TOUCH, 0.5f, false, 1, {}};
        touch.tracks.push_back(
            {"Finger", {k(0, {0, 0, 12}), k(1, {0, 0, 0})}, {k(0, {0.3f, up, 0}), k(1, {0, 0, 0})}});
        touch.tracks.push_back({"Skier", {k(0, {0, 0, 0})}, {k(0, {0, 0.9f, 0})}});
        ctl->addState("Base Layer", touch);
        // A sweep left, right and back; the skier follows the finger and leans into the turn.
        eng::PoseClip drag{H::cSTATE_DRAG, 1.8f, true, 1, {}};
        drag.tracks.push_back(
            {"Finger",
             {k(0, {0, 0, 0}), k(0.25f, {0, 0, 8}), k(0.75f, {0, 0, -8}), k(1, {0, 0, 0})},
             {k(0, {0, 0, 0}), k(0.25f, {-x, 0, 0}), k(0.75f, {x, 0, 0}), k(1, {0, 0, 0})}});
        drag.tracks.push_back({"Skier",
                               {k(0, {0, 0, 0}), k(0.2f, {0, 0, 22}), k(0.5f, {0, 0, -22}),
                                k(0.8f, {0, 0, 22}), k(1, {0, 0, 0})},
                               {k(0, {0, 0.9f, 0}), k(0.3f, {-x * 0.85f, 0.9f, 0}),
                                k(0.8f, {x * 0.85f, 0.9f, 0}), k(1, {0, 0.9f, 0})}});
        ctl->addState("Base Layer", drag);
        eng::PoseClip lift{H::cSTATE_LIFT, 0.4f, false, 1, {}};
        lift.tracks.push_back(
            {"Finger", {k(0, {0, 0, 0}), k(1, {0, 0, 12})}, {k(0, {0, 0, 0}), k(1, {0.3f, up, 0})}});
        lift.tracks.push_back({"Skier", {k(0, {0, 0, 0})}, {k(0, {0, 0.9f, 0})}});
        ctl->addState("Base Layer", lift);
        return ctl;
    }();
    return c;
}
} // namespace

static void mBuildSubTutorial(eng::GameObject& root) {
    auto* menu = root.addComponent<clSubTutorial>();
    menu->pMenuName = "Tutorial";
    auto& pivot = B::mPivot(root, "MainPivot", {0, 0, 0}, {0, -11, 0});
    eng::GameObject& block = pivot.gameObject();
    const eng::Vec2 panel{6.4f, 6.2f};
    P::mPanel(block, panel, {0, 0.9f, 0.05f});
    const float inside = B::mPanelInside(panel).x;
    // The title keeps clear of the panel's rounded top corners and of the hint under it.
    auto& title = B::mText(block, "Caption", "DRAG TO STEER", 0.62f, {0, 3.1f, 0}, B::mRgb(P::cCAPTION), 12);
    title.outlineWidth = 0.16f;
    B::mFit(title, {inside - 1.0f, 0.8f});
    B::mFit(P::mPanelText(block, "Hint", "pick up the swimmers\nand dodge the rocks", 0.42f, {0, 2.05f, 0}),
            {inside, 1.1f});

    // The picture: the track, the skier above it and the finger on it.
    eng::GameObject& picture = B::mChild(block, "Picture", {0, -0.2f, -0.02f});
    B::mSprite(picture, "Track",
               clUiArt::mButton(400, 60, B::mRgb(0x4fc3ff, 0.55f), B::mRgb(0x1f7fe0, 0.55f)), {4.4f, 0.6f},
               {0, 0, 0}, {1, 1, 1, 1}, 11);
    eng::GameObject& skier = B::mChild(picture, "Skier", {0, 0.9f, -0.01f});
    B::mSprite(skier, "Body", clUiArt::mRoundButton(B::mRgb(P::cRED_TOP), B::mRgb(P::cRED_BOTTOM)),
               {0.8f, 0.8f}, {0, 0, 0}, {1, 1, 1, 1}, 12);
    auto& arrow = B::mSprite(skier, "Heading", clUiArt::mIcon(clUiArt::enIcon::Play), {0.5f, 0.5f},
                             {0, 0, -0.01f}, {1, 1, 1, 1}, 13);
    arrow.gameObject().transform().setLocalEulerAngles({0, 0, 90}); // pointing up the course
    eng::GameObject& finger = B::mChild(picture, "Finger", {0, 0, -0.02f});
    // The fingertip sits on the finger object's origin.
    B::mSprite(finger, "Hand", clUiArt::mIcon(clUiArt::enIcon::Hand), {1.3f, 1.3f}, {0.12f, -0.55f, 0},
               {1, 1, 1, 1}, 14);
    auto* anim = picture.addComponent<eng::Animator>(handController());
    picture.addComponent<clTutorialHand>()->animator = eng::Ref<eng::Animator>(anim);
    menu->tutorialAnimator = eng::Ref<eng::Animator>(anim);

    P::mLabelButton(block, "GoButton", {0, -3.6f, 0}, {3.6f, 1.4f}, P::cGREEN_TOP, P::cGREEN_BOTTOM, "GO!",
                    0.8f, cNTF_GO_GAME_BTN);
    menu->pMainPivot = P::mRef(pivot);
}

void clContent::mSubTutorial() {
    eng::Resources::registerTemplate("Menus/SubMenus/SubTutorial", &mBuildSubTutorial);
}
