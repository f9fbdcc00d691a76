// Every text the interface can show stays inside its box: a button's inside less a margin, a
// panel's inside less a margin, or the screen less a margin, and clear of the other texts and
// of the buttons it does not sit on. Each place is tried with every text of the string table in
// every language and with every text the game's code writes there.
#include "tests/game/ui/ui_test_world.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ads/clConsentDialog.h"
#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "loc/clLocStrings.h"
#include "race/clInterface.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clPopup.h"
#include "ui/framework/clPopupManager.h"
#include "ui/framework/clUiBuild.h"
#include "ui/screens/clPauseControl.h"
#include "ui/screens/clSubOptions.h"

namespace {

using B = clUiBuild;

// An upright rectangle with x0 <= x1 and y0 <= y1. Touching edges count as inside but not as
// overlapping, so two boxes may share a border without a complaint.
struct stBox {
    float x0, y0, x1, y1;
    bool inside(const stBox& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
    bool overlaps(const stBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(eng::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    float area() const { return (x1 - x0) * (y1 - y0); }
    // Margins larger than half the box turn its edges round, and then no ink can be inside it, so
    // a box too small for its margin is reported as a misfit.
    stBox shrunk(float mx, float my) const { return {x0 + mx, y0 + my, x1 - mx, y1 - my}; }
    std::string str() const {
        std::ostringstream o;
        o << "[" << x0 << ", " << y0 << " .. " << x1 << ", " << y1 << "]";
        return o.str();
    }
};

stBox mBoxOf(const eng::Bounds& b) {
    return {b.min().x, b.min().y, b.max().x, b.max().y};
}

// What a text puts on screen: its glyphs' ink and their outline, in world units.
bool mInk(const eng::TextMesh& t, stBox& out) {
    eng::Font& font = eng::Font::defaultFont();
    std::vector<eng::Font::Quad> quads;
    font.layout(t.text, t.lineSpacing, t.alignment, quads);
    // Without glyphs there is no ink to measure; the result is false and `out` stays as the caller
    // left it.
    if (quads.empty()) return false;
    // A quad holds the ink with the font's padding round it, of which the outline takes a part.
    const float px = static_cast<float>(font.pixelSize());
    // The outline is held to one pixel less than the padding, and the rest of the padding is empty
    // space to take off the quad, in ems. With a padding of 8, a pixel size of 64 and an outline
    // width of 0.05, the outline is 3.2 pixels and the spare part 4.8 / 64 = 0.075 em. A width of
    // 0.2 would give 12.8 pixels and is cut to 7.
    const float outline = std::min(static_cast<float>(font.padding()) - 1, t.outlineWidth * px);
    const float spare = (static_cast<float>(font.padding()) - outline) / px;
    const eng::Vec2 o = t.blockOrigin();
    const float em = t.emSize();
    const eng::Mat4 w = t.transform().localToWorld();
    // Starts inside out, so the first corner replaces all four values.
    out = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& q : quads) {
        // Two opposite corners describe a quad fully as long as the text is not rotated; the
        // minimum and maximum below also cope with a mirrored one.
        for (eng::Vec2 c :
             {eng::Vec2(q.min.x + spare, q.min.y + spare), eng::Vec2(q.max.x - spare, q.max.y - spare)}) {
            const eng::Vec4 p = w * eng::Vec4(o.x + c.x * em, o.y + c.y * em, 0, 1);
            out = {std::min(out.x0, p.x), std::min(out.y0, p.y), std::max(out.x1, p.x),
                   std::max(out.y1, p.y)};
        }
    }
    return true;
}

// Every text a place may be given: the string table's in every language and the game's own.
std::vector<std::string> mAllTexts() {
    std::vector<std::string> out;
    // Empty entries of the table are skipped, since they would put nothing on screen.
    for (const auto& [name, key] : clLocStrings::mAllTexts())
        for (const char* t : *key)
            if (*t) out.emplace_back(t);
    // This list is kept by hand: a text newly written by the game's code is tested only once it is
    // added here. The long numbers stand for the widest values, 2147483647 being the largest
    // 32-bit signed integer.
    for (const char* t : {"Pretty close!",
                          "So close!",
                          "Almost!",
                          "Try again!",
                          "Impressive!",
                          "Incredible!",
                          "Fantastic!",
                          "Wonderful!",
                          "Awesome!",
                          "Well done!",
                          "Level completed!",
                          "Drag to steer!",
                          "Paused",
                          "Take a break!",
                          "Resume",
                          "Level 2147483647",
                          "2147483647",
                          "999,999,999",
                          "+999,999,999",
                          "Try\nAgain!",
                          "Level\nCompleted!",
                          "56 / 56",
                          "A Very Long Title Of Another Game Of The Maker",
                          "PLAY AGAIN",
                          "DOUBLE IT",
                          "CANCEL",
                          "WHILE YOU WERE AWAY",
                          "This level cannot\nstart: its course\ndata is damaged",
                          clConsentDialog::cCAPTION,
                          clConsentDialog::cMESSAGE,
                          clConsentDialog::cACCEPT,
                          clConsentDialog::cDECLINE,
                          clSubOptions::cTUTORIAL_NOTICE,
                          clSubOptions::cNOTICE})
        out.emplace_back(t);
    return out;
}

// Opens a screen, popup or display, puts the candidate texts into its text meshes one after
// another, and measures the ink against the boxes around it. Misfits are gathered as lines of one
// string and compared with an empty one at the end, so a single run lists them together and does
// not stop at the first.
class TextFit : public UiWorld {
protected:
    void SetUp() override {
        menus().Initialize();
        frames(2);
    }

    // The boxes a text of `root` may use, and what it must keep clear of.
    struct stPart {
        const eng::SpriteRenderer* sprite;
        stBox box;
        bool button;
    };
    std::vector<stPart> mParts(eng::GameObject& root) {
        std::vector<stPart> parts;
        for (eng::SpriteRenderer* s : root.getComponentsInChildren<eng::SpriteRenderer>(false)) {
            // A sprite that is nearly transparent gives no box, so it can neither serve as a
            // text's background nor count as a button in its way.
            if (!s->isActiveAndEnabled() || s->color.a <= 0.05f) continue;
            const bool button = s->gameObject().getComponent<clMenuTouchComponent>() != nullptr;
            parts.push_back({s, mBoxOf(s->bounds()), button});
        }
        return parts;
    }

    // Checks every text of `root` with every text it may be given; the failures, one a line.
    std::string mCheck(eng::GameObject& root, const std::string& place) {
        // Measured once for the whole check. No frame runs inside this method, so nothing moves
        // and the boxes stay valid while the texts are swapped.
        const std::vector<stPart> parts = mParts(root);
        std::vector<eng::TextMesh*> texts;
        // Texts anchored outside the screen are left out, such as those on a panel that has not
        // come into view. A screen must therefore have settled before it is checked.
        for (eng::TextMesh* t : root.getComponentsInChildren<eng::TextMesh>(false))
            if (t->isActiveAndEnabled() && screen().contains(mAnchor(*t))) texts.push_back(t);
        std::ostringstream fails;
        int shown = 0;
        for (eng::TextMesh* t : texts) {
            // Only one text is changed at a time, and its own words are put back before the next
            // one's turn. The neighbours are thus measured with what they normally show, not with
            // another candidate.
            const std::string own = t->text;
            std::vector<std::string> tries{own};
            for (const std::string& s : kTexts)
                tries.push_back(s);
            for (const std::string& s : tries) {
                if (s.empty()) continue;
                t->setText(s);
                ++shown;
                if (std::string why = mFits(*t, parts, texts); !why.empty())
                    fails << place << " / " << t->gameObject().name() << " with \"" << s << "\": " << why
                          << "\n";
            }
            t->setText(own);
        }
        // Without this a place whose texts were all filtered out would pass with nothing checked.
        EXPECT_GT(shown, 0) << place << " shows no text";
        return fails.str();
    }

    static eng::Vec2 mAnchor(const eng::TextMesh& t) {
        const eng::Vec3 p = t.transform().position();
        return {p.x, p.y};
    }
    // The visible area is 7.5 units wide and 10 high, centred on the origin.
    static stBox screen() { return {-3.75f, -5.0f, 3.75f, 5.0f}; }

    // Empty when `t` fits; otherwise what it runs into.
    std::string mFits(const eng::TextMesh& t, const std::vector<stPart>& parts,
                      const std::vector<eng::TextMesh*>& all) {
        stBox ink{};
        if (!mInk(t, ink)) return "";
        // Its box: the smallest part under it that holds its anchor, else the screen.
        const stPart* home = nullptr;
        // Only parts drawn below the text count, and the smallest one wins: for a label on a
        // button that lies on a panel, that is the button, although the panel holds the anchor
        // too.
        for (const stPart& p : parts)
            if (p.sprite->sortingOrder < t.sortingOrder && p.box.contains(mAnchor(t)) &&
                (!home || p.box.area() < home->box.area()))
                home = &p;
        stBox room = screen().shrunk(B::cSCREEN_MARGIN, B::cSCREEN_MARGIN);
        std::string what = "the screen";
        // The margin depends on the size of the part and on whether it is a button, so it is
        // worked out here for the part that was found.
        if (home) {
            const float w = home->box.x1 - home->box.x0, h = home->box.y1 - home->box.y0;
            const eng::Vec2 m = home->button ? B::mButtonMargin({w, h}) : B::mPanelMargin({w, h});
            room = home->box.shrunk(m.x, m.y);
            what = (home->button ? "the button " : "the panel ") + home->sprite->gameObject().name();
        }
        if (!ink.inside(room)) return "ink " + ink.str() + " leaves " + what + "'s inside " + room.str();
        // The text's own button is passed over, as the text is meant to lie on it. Other buttons
        // are compared by their full box without a margin, and panels are not compared, since a
        // text may cross from one to another.
        for (const stPart& p : parts)
            if (p.button && &p != home && ink.overlaps(p.box))
                return "ink " + ink.str() + " runs into the button " + p.sprite->gameObject().name();
        // Ink is compared with ink here, so two texts may have overlapping layout blocks as long
        // as the glyphs and outlines stay apart.
        for (const eng::TextMesh* o : all) {
            stBox other{};
            if (o != &t && mInk(*o, other) && ink.overlaps(other))
                return "ink " + ink.str() + " runs into the text " + o->gameObject().name() + " " +
                       other.str();
        }
        return "";
    }

    // Built once for each test's fixture, so the loops over texts and screens do not put the list
    // together again.
    const std::vector<std::string> kTexts = mAllTexts();
};

TEST_F(TextFit, EveryTextOfEveryLanguageFitsEveryScreen) {
    std::string fails;
    for (int index :
         {clMenuManager::SUB_IDX_MAIN_MENU, clMenuManager::SUB_IDX_OPTIONS, clMenuManager::SUB_IDX_GAME_OVER,
          clMenuManager::SUB_IDX_TUTORIAL, clMenuManager::SUB_IDX_SHOP, clMenuManager::SUB_IDX_VICTORY}) {
        menus().RequestMenuIndex(index);
        // Two seconds at 60 frames a second, enough for the screen to change and its panels to
        // come to rest. The assertion below makes sure the check does not run on another screen
        // under this one's name.
        frames(120);
        ASSERT_EQ(menus().activeSubMenuIndex, index);
        eng::GameObject& root = menus().pSubMenu->gameObject();
        if (index == clMenuManager::SUB_IDX_MAIN_MENU)
            if (eng::GameObject* tile = eng::find("Root"))
                tile->setActive(true); // the news tile, as a video shows it
        fails += mCheck(root, menus().pSubMenus[static_cast<std::size_t>(index)]);
    }
    EXPECT_EQ(fails, "");
}

TEST_F(TextFit, EveryTextOfEveryLanguageFitsEveryPopup) {
    clMenuManager& m = menus();
    clPopupManager& popups = *m.pPopupManager;
    std::string fails;
    for (int type = 0; type < static_cast<int>(popups.pPopupDefinitions.size()); ++type) {
        // The position in the list is the popup's type number, so an empty entry is stepped over
        // and not removed; it has nothing to instantiate.
        if (popups.pPopupDefinitions[static_cast<std::size_t>(type)].empty()) continue;
        // The request with three answers is used for every type, so that whatever buttons a popup
        // has are given a label.
        const int id = popups.RequestPopupYesNoCancel(type, "caption", "message", "A", "B", "C", "");
        ASSERT_GT(id, 0) << type;
        frames(120); // the unlock popup's buttons come after a second
        fails += mCheck(popups.GetPopupInstanceByID(id)->gameObject(),
                        popups.pPopupDefinitions[static_cast<std::size_t>(type)]);
        // Closed and given half a second to leave before the next type opens, so that popups do
        // not pile up over the loop.
        popups.RequestDismissPopUp(id);
        frames(30);
    }
    EXPECT_EQ(fails, "");
}

TEST_F(TextFit, EveryTextOfEveryLanguageFitsTheRaceDisplay) {
    eng::GameObject* ui = eng::instantiate("Game/Interface");
    ASSERT_NE(ui, nullptr);
    frames(2);
    // The top panel is put in place at once; while still off screen its texts would be filtered
    // out by their anchors and go unchecked.
    if (clInterface* i = ui->getComponent<clInterface>()) i->pivotTop->SnapToShowingPosition();
    frames(2);
    std::string fails = mCheck(*ui, "Game/Interface");
    // The floating text is an object of its own and not a child of the display, so it needs a
    // check with itself as the root.
    eng::GameObject* floating = eng::instantiate("Particles/PAR_TextParticle");
    ASSERT_NE(floating, nullptr);
    frames(2);
    fails += mCheck(*floating, "Particles/PAR_TextParticle");
    EXPECT_EQ(fails, "");
}

} // namespace
