// The reward popups and the developer popup, on the standard popups' panel.
#include <algorithm>

#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/anim/animator.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "shop/clProductArt.h"
#include "shop/clUnlockBallPivot.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clRewardPopups.h"
#include "util/clTextFormat.h"

namespace {
using B = clUiBuild;
using P = clMenuParts;
constexpr eng::Color kWhite{1, 1, 1, 1};

// The panel's inside across, and a band of `box` down (at most its line a quarter larger).
eng::Vec2 band(float h, float box = 0) {
    // Only the width of the inside is used, so the 5.0 height here also serves the 4.6 and 6.0
    // high popups. A `box` of zero or less picks the default: a 0.4 line gets a band 0.5 high.
    return {B::mPanelInside({P::cPOPUP_WIDTH, 5.0f}).x, box > 0 ? box : h * 1.25f};
}

// Sits at the middle of its parent, `y` up or down from it, at sorting order 12. The text may be
// empty, as in the earned-stars popup, which keeps a reference to it.
eng::TextMesh& caption(eng::GameObject& parent, const std::string& name, const std::string& t, float h,
                       float y) {
    eng::TextMesh& c = B::mText(parent, name, t, h, {0, y, 0}, B::mRgb(P::cCAPTION), 12);
    B::mFit(c, band(h));
    return c;
}

// As `caption`, but in the panel's text style. The band follows the line: the 0.95 amount gets
// about 1.19 of height, the 0.36 reason 0.45, so a larger `h` needs more room between its
// neighbours.
eng::TextMesh& text(eng::GameObject& parent, const std::string& name, const std::string& t, float h, float y,
                    float box = 0) {
    eng::TextMesh& m = P::mPanelText(parent, name, t, h, {0, y, 0});
    B::mFit(m, band(h, box));
    return m;
}

// Creates one button 1.0 high and fills two of the popup's fields by reference: the touch
// component comes back as the return value, the label through a pointer.
void button(eng::GameObject& pivot, const char* name, eng::Vec3 pos, float width, int top, int bottom,
            const std::string& label, eng::Ref<clMenuTouchComponent>& touch,
            eng::Ref<eng::TextMesh>& labelOut) {
    eng::TextMesh* t = nullptr;
    touch = P::mRef(P::mLabelButton(pivot, name, pos, {width, 1.0f}, top, bottom, label, 0.4f, "", &t, 11));
    // `t` is filled by the call above and dereferenced unchecked, so the button has to be made
    // first.
    labelOut = P::mRef(*t);
}

// "YOU EARNED", the amount, and what it was earned for, over two buttons.
eng::GameObject& earnings(eng::GameObject& root, clEarningsPopup& popup, const std::string& amount,
                          const std::string& reason, eng::Ref<eng::TextMesh>& reasonText) {
    // The component is already on the root here; the pivot comes next because every text and
    // button below is its child.
    eng::GameObject& p = P::mPopupPivot(root, popup, 5.0f);
    popup.txtYouEarned = P::mRef(caption(p, "YouEarned", "YOU EARNED", 0.55f, 1.7f));
    popup.txtAmount = P::mRef(text(p, "Amount", amount, 0.95f, 0.75f));
    // The two earnings popups keep this text in different fields, so the caller passes the field
    // to fill.
    reasonText = P::mRef(text(p, "Reason", reason, 0.36f, -0.15f));
    // The pair is 2.6 wide at 1.45 either side of the middle: the inner edges lie at 0.15, a gap
    // of 0.3, and the outer ones at 2.75.
    button(p, "ButtonA", {-1.45f, -1.5f, -0.02f}, 2.6f, P::cGREEN_TOP, P::cGREEN_BOTTOM, "COLLECT",
           popup.buttonA, popup.buttonAText);
    button(p, "ButtonB", {1.45f, -1.5f, -0.02f}, 2.6f, P::cPURPLE_TOP, P::cPURPLE_BOTTOM, "DOUBLE IT",
           popup.buttonB, popup.buttonBText);
    // Returned so that a popup can add parts of its own, as the offline one does with its promo
    // button.
    return p;
}
} // namespace

static void mBuildPopupEndRun(eng::GameObject& root) {
    auto& popup = *root.addComponent<clPopupEndRun>();
    earnings(root, popup, "+250", "THIS RUN", popup.txtThisRun);
}

// The amount is read from the static field when the popup is built, not when the template is
// registered. It has to be set before the popup is instantiated, since the text is formatted once
// here.
static void mBuildPopupOfflineEarnings(eng::GameObject& root) {
    auto& popup = *root.addComponent<clPopupOfflineEarnings>();
    const std::string amount =
        "+" + clTextFormat::mFormatValue(clPopupOfflineEarnings::offlineEarningsBaseAmount);
    eng::GameObject& p = earnings(root, popup, amount, "WHILE YOU WERE AWAY", popup.txtWhileOffline);
    // Tucked into the top-right corner: centred at y 2.0 and 0.9 across, it reaches 2.45, just
    // under the top of the 5.0 high panel at 2.5.
    auto& promo = P::mRoundButton(p, "CrossPromoButton", {2.45f, 2.0f, -0.02f}, 0.9f, P::cGOLD_TOP,
                                  P::cGOLD_BOTTOM, clUiArt::enIcon::Play, "", nullptr, 11);
    popup.btnCrossPromo = P::mRef(promo.gameObject());
}

// Caption, message, amount and button label are all created empty; the popup gets a reference to
// each.
static void mBuildPopupEarnedStars(eng::GameObject& root) {
    auto& popup = *root.addComponent<clPopupEarnedStars>();
    eng::GameObject& p = P::mPopupPivot(root, popup, 5.0f);
    popup.caption = P::mRef(caption(p, "Caption", "", 0.7f, 1.75f));
    popup.message = P::mRef(text(p, "Message", "", 0.45f, 0.9f));
    B::mSprite(p, "Star", clUiArt::mIcon(clUiArt::enIcon::Rate), {1.1f, 1.1f}, {-0.75f, -0.05f, -0.01f},
               B::mRgb(P::cGOLD_TOP), 12);
    // Right of the star, to the panel's edge.
    auto& amount = P::mPanelText(p, "Amount", "", 0.8f, {1.35f, -0.05f, 0});
    // A box 2.7 wide centred on 1.35 runs from x 0 to 2.7. The star ends at -0.75 + 0.55 = -0.2,
    // which leaves 0.2 between them. `text` would not do here, as its band is centred on the whole
    // panel.
    B::mFit(amount, {2.7f, 1.0f});
    popup.amountText = P::mRef(amount);
    button(p, "ButtonA", {0, -1.55f, -0.02f}, 2.4f, P::cGREEN_TOP, P::cGREEN_BOTTOM, "", popup.buttonA,
           popup.buttonAText);
}

// The stone is the hub of this popup: ball, impact burst, drop script and animator all belong to
// it, so the drop plays relative to the stone. The side pivots and the buttons hang from the
// popup's own pivot.
static void mBuildPopupUnlock(eng::GameObject& root) {
    auto& popup = *root.addComponent<clPopupFunnyUnlock>();
    eng::GameObject& p = P::mPopupPivot(root, popup, 6.0f);
    popup.txtCaption = P::mRef(caption(p, "Caption", "NEW SKIER!", 0.7f, 1.95f));
    // The skier stands on a stone between two panels that slide in from the sides.
    eng::GameObject& stone = B::mChild(p, "StonePivot", {0, 0.35f, -0.01f});
    // The button picture's 220 by 60 has the proportions of the 2.2 by 0.6 sprite, so it is not
    // stretched.
    B::mSprite(stone, "Stone", clUiArt::mButton(220, 60, B::mRgb(0xb8c2cc), B::mRgb(0x6f7b87)), {2.2f, 0.6f},
               {0, -0.75f, 0}, kWhite, 11);
    popup.stonePivot = P::mRef(stone);
    // The product unlocked (the first one to win when none is named), with its name under the stone.
    const int product = std::max(1, clPopupFunnyUnlock::BallToBeUnlockedIndex);
    // The ball's lower edge is at 0.2 - 0.75 = -0.55 and the stone's top at -0.45; order 12 over
    // 11 draws the ball in front of that overlap.
    auto& ball = B::mSprite(stone, "Ball", clProductArt::mProduct(product), {1.5f, 1.5f}, {0, 0.2f, -0.01f},
                            kWhite, 12);
    popup.ball = P::mRef(ball.gameObject());
    // Picture and name use the same clamped index, so they agree: an index of 0 or less shows
    // product 1 in both.
    auto& name = P::mPanelText(p, "ProductName", clProductArt::mName(product), 0.45f, {0, -1.0f, -0.01f});
    B::mFit(name, {B::mPanelInside({P::cPOPUP_WIDTH, 6.0f}).x, 0.55f});
    // The ball drops onto its stone: the drop's events show the impact and let OK be pressed.
    auto* drop = stone.addComponent<clUnlockBallPivot>();
    drop->popupScript = P::mRef(popup);
    // A gold burst behind the ball where it lands.
    auto& impact = B::mSprite(stone, "Impact", clUiArt::mIcon(clUiArt::enIcon::Rate), {2.1f, 2.1f},
                              {0, 0.2f, 0.01f}, B::mRgb(P::cGOLD_TOP), 10);
    // Starts hidden, or the burst would show before the ball has landed.
    impact.gameObject().setActive(false);
    drop->impactParticles = P::mRef(impact.gameObject());
    // Built once and shared by every unlock popup, so nothing that depends on the product may go
    // into it.
    static const auto kDrop = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        // 1.1 s: it lands at 0.6 s and OK comes up with the end of the bounce, just after the
        // popup's own second.
        eng::PoseClip clip{clUnlockBallPivot::cSTATE_DROP,
                           1.1f,
                           false,
                           1.0f,
                           {eng::PartTrack{"Ball",
                                           {},
                                           {{0, {0, 2.6f, 0}},
                                            {0.55f, {0, 0.2f, 0}},
                                            {0.7f, {0, 0.45f, 0}},
                                            {0.85f, {0, 0.2f, 0}},
                                            {1, {0, 0.2f, 0}}}}},
                           {{0.55f, "ANIM_EVENT_IMPACT"}, {0.95f, "ANIM_EVENT_ACTIVATE_OK_BTN"}}};
        // Key and event times are fractions of the clip: 0.55 is about 0.6 s, the bounce peaks at
        // 0.7 (0.77 s) and OK follows at 0.95 (about 1.05 s). The landing key and the impact event
        // share 0.55 and have to move together. The resting height 0.2 repeats the ball sprite's
        // own.
        c->addState("Base Layer", clip);
        return c;
    }();
    // The track finds its target by name among the stone's children, so the animator belongs on
    // the stone and the sprite must stay named "Ball".
    stone.addComponent<eng::Animator>()->setController(kDrop);
    popup.confetiPivot = P::mRef(B::mChild(p, "ConfetiPivot", {0, 1.2f, -0.02f}));
    // One pass a side, with x at -2.05 and then 2.05. The second position is 3.2 times as far out,
    // 6.56, at the same height, so each panel slides straight in from its own side.
    for (int side = -1; side <= 1; side += 2) {
        const float x = 2.05f * static_cast<float>(side);
        auto& panel = B::mPivot(p, side < 0 ? "PivotLeft" : "PivotRight", {x, 0.35f, -0.01f},
                                {x * 3.2f, 0.35f, -0.01f});
        B::mSprite(panel.gameObject(), "Glow", clUiArt::mIcon(clUiArt::enIcon::Rate), {0.9f, 0.9f}, {0, 0, 0},
                   B::mRgb(P::cGOLD_TOP), 12);
        (side < 0 ? popup.pivotLeft : popup.pivotRight) = P::mRef(panel);
    }
    // Both calls below write this pointer. After the second it holds the share label, the one
    // kept; OK's label is overwritten.
    eng::TextMesh* label = nullptr;
    auto& ok = P::mLabelButton(p, "ButtonA", {-1.3f, -2.1f, -0.02f}, {2.2f, 1.0f}, P::cGREEN_TOP,
                               P::cGREEN_BOTTOM, "OK", 0.5f, "", &label, 11);
    auto& share = P::mLabelButton(p, "ShareButton", {1.3f, -2.1f, -0.02f}, {2.2f, 1.0f}, P::cBLUE_TOP,
                                  P::cBLUE_BOTTOM, "SHARE", 0.5f, cNTF_UNLOCK_CHAR_SHARE, &label, 11);
    popup.txtShare = P::mRef(*label);
    popup.buttonA = P::mRef(ok);
    // Relies on the button having its sprite renderer on the same object as the touch component.
    popup.buttonSprite = P::mRef(*ok.gameObject().getComponent<eng::SpriteRenderer>());
    popup.buttonsToActivate = {P::mRef(ok.gameObject()), P::mRef(share.gameObject())};
}

static void mBuildPopupDebugFeatures(eng::GameObject& root) {
    auto& popup = *root.addComponent<clPopupDebugFeatures>();
    eng::GameObject& p = P::mPopupPivot(root, popup, 4.6f);
    popup.caption = P::mRef(caption(p, "Caption", "", 0.7f, 1.55f));
    popup.message = P::mRef(text(p, "Message", "", 0.45f, 0.65f));
    // The three bands stack without touching: the message ends near y 0.37, this one runs from
    // about 0.27 to -0.67, and the button starts at -0.95.
    popup.txtLanguage = P::mRef(text(p, "Language", "", 0.75f, -0.2f));
    button(p, "ButtonA", {0, -1.45f, -0.02f}, 2.2f, P::cGREEN_TOP, P::cGREEN_BOTTOM, "", popup.buttonA,
           popup.buttonAText);
}

// Only the builder functions are stored here, each under its path; a popup is built when its path
// is instantiated, so the paths must match those used there.
void clContent::mRewardPopups() {
    eng::Resources::registerTemplate("Menus/Popups/PopupEndRun", &mBuildPopupEndRun);
    eng::Resources::registerTemplate("Menus/Popups/PopupOfflineEarnings", &mBuildPopupOfflineEarnings);
    eng::Resources::registerTemplate("Menus/Popups/PopupEarnedStars", &mBuildPopupEarnedStars);
    eng::Resources::registerTemplate("Menus/Popups/PopupUnlock", &mBuildPopupUnlock);
    eng::Resources::registerTemplate("Menus/Popups/PopupDebugFeatures", &mBuildPopupDebugFeatures);
}
