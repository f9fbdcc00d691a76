/*
 * Draws the developer's console in immediate mode: each onGui() call lays out the controls anew,
 * and a button's press is its return value in that same call. The backdrop, a toggle and a toolbar
 * come first, then the page the toolbar selects. Cells are computed on a fixed grid of rows and
 * columns in GUI pixels. The menu's pivot moves in world units, so onGui() first turns its
 * distance from the showing position into the pixel offset pSlide, which makes the controls travel
 * with the pivot.
 */
#include "ui/screens/clSubDebugConsole.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/render/gui.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clScreensTypes.h"
#include "ui/screens/clShowTable.h"

namespace {

std::string truth(bool b) {
    return b ? "True" : "False";
}

void heading(const eng::Rect& r, std::string_view text) {
    eng::gui::Style s;
    s.fontSize = 26;
    s.alignment = eng::TextAnchor::MiddleLeft;
    s.outlineWidth = 0.08f;
    eng::gui::label(r, text, s);
}

constexpr float kPixelsPerUnit = 102.4f; // the menu camera shows 10 units over 1024 pixels
constexpr float kScrollWidth = 400, kScrollHeight = 300;
} // namespace

// Splits the console's width into equal columns with a gap between neighbours: three columns give
// up two gaps and share the rest, while one column takes the full width. Rows count downward from
// cTOP. This is the place at rest; mAt() adds the slide.
eng::Rect clSubDebugConsole::mCell(int row, int col, int cols) {
    const float w = (cWIDTH - cGAP * static_cast<float>(cols - 1)) / static_cast<float>(cols);
    return {cLEFT + (w + cGAP) * static_cast<float>(col), cTOP + (cROW + cGAP) * static_cast<float>(row), w,
            cROW};
}

// GUI y grows downward and world y upward, hence showing minus current. A pivot 2 units below its
// showing place gives 2 * 102.4 = 204.8 pixels down; once arrived it gives 0, as does a missing
// pivot.
float clSubDebugConsole::mSlide() const {
    const clMenuPositionComponent* p = pMainPivot.get();
    return p ? (p->showingPosition.y - p->transform().localPosition().y) * kPixelsPerUnit : 0;
}

void clSubDebugConsole::SpringInComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToShowingPosition(0);
    AttachShadow();
}

void clSubDebugConsole::SpringOutComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToHiddenPosition(0);
    RemoveShadow();
}

void clSubDebugConsole::RegisterObservers() {
    clNotificationCenter::AddObserver(this, cNTF_BTN_BACK);
}
void clSubDebugConsole::UnRegisterObservers() {
    clNotificationCenter::RemoveObserver(this, cNTF_BTN_BACK);
}

// Only asks the menu manager to clear the menu; the console does not remove itself.
void clSubDebugConsole::NTF_BTN_BACK() {
    if (clMenuManager* m = clMenuManager::GetInstance()) m->RequestClearMenu();
}

// Two columns of lower rows, starting where grid row 2 would. Entry 5 lands in the right column (5
// % 2 = 1), two small rows down (5 / 2 = 2). The slide is not included, so the caller adds it.
eng::Rect clSubDebugConsole::mDeveloperCell(int i) {
    eng::Rect r = mCell(2, i % 2, 2);
    r.y += static_cast<float>(i / 2) * (cSMALL_ROW + cGAP);
    r.height = cSMALL_ROW;
    return r;
}

eng::Rect clSubDebugConsole::mAt(int row, int col, int cols) const {
    eng::Rect r = mCell(row, col, cols);
    r.y += pSlide;
    return r;
}

void clSubDebugConsole::onGui() {
    // Must come before any drawing: mAt() and the developer page read pSlide, and a stale value
    // would leave the controls a step behind the pivot.
    pSlide = mSlide();
    // Reaches 24 pixels past the cells on the left, right and top; the height covers eleven grid
    // rows, counted from cTOP.
    eng::gui::drawRect({cLEFT - 24, cTOP - 24 + pSlide, cWIDTH + 48, 11 * (cROW + cGAP) + 24},
                       {0.03f, 0.07f, 0.16f, 0.8f});
    toggleCloseOnCommand = eng::gui::toggle(mAt(0), toggleCloseOnCommand, "Close on Command");
    toolbarInt = eng::gui::toolbar(mAt(1), toolbarInt, toolbarStrings);
    switch (toolbarInt) {
    case PAGE_DEFAULT:
        mPageDefault();
        break;
    case PAGE_META_DATA:
        mPageMetaData();
        break;
    case PAGE_DEVELOPER:
        mPageDeveloper();
        break;
    default:
        break;
    }
    if (toggleCloseOnCommand)
        if (clMenuManager* m = clMenuManager::GetInstance()) m->RequestClearMenu();
}

void clSubDebugConsole::mPageDefault() {
    // The three switches stand one above the other: their captions do not fit side by side.
    heading(mAt(2), "FX");
    if (eng::gui::button(mAt(3), "Camera FX: " + truth(cameraFxState))) eng::logLine("Camera FX");
    if (eng::gui::button(mAt(4), "Background Particles: " + truth(backgroundParticlesState)))
        eng::logLine("Background Particles");
    if (eng::gui::button(mAt(5), "Fog: " + truth(fogState))) eng::logLine("Fog");
    heading(mAt(6), "SECTION B");
    for (int i = 0; i < 3; ++i) {
        // The caption counts from 1 while the column counts from 0; the same text goes into the
        // log.
        const std::string name = "Function " + std::to_string(i + 1);
        if (eng::gui::button(mAt(7, i, 3), name)) eng::logLine(name);
    }
    if (eng::gui::button(mAt(8), "DELETE PROFILES")) eng::logLine("DELETE PROFILES"); // deletes nothing
}

void clSubDebugConsole::mPageMetaData() {
    heading(mAt(2), "Select Meta data:");
    const eng::Rect at = mAt(3);
    // Rows of cSMALL_ROW keep the options' captions inside their cells.
    const eng::Rect view{0, 0, kScrollWidth - 20, 3 * cSMALL_ROW};
    // The returned scroll position has to be stored and passed in again next time, or the list
    // would jump back. Between begin and end the grid is placed in the view's own coordinates,
    // which is why view starts at 0, 0 and carries no slide.
    metadataSelectScrollPosition = eng::gui::beginScrollView({at.x, at.y, kScrollWidth, kScrollHeight},
                                                             metadataSelectScrollPosition, view);
    metaDataIndexSelector = eng::gui::selectionGrid(view, metaDataIndexSelector, metaDataStrings, 3);
    eng::gui::endScrollView();
    const std::string selected = std::to_string(metaDataIndexSelector);
    // Measured from at.y, which already holds the slide, so the rectangles below must not add
    // pSlide again.
    const float below = at.y + kScrollHeight + cGAP;
    heading({cLEFT, below, cWIDTH, cROW}, "Meta data Operations");
    if (eng::gui::button({cLEFT, below + cROW + cGAP, cWIDTH, cROW}, "Execute Option"))
        eng::logLine("Meta data option : " + selected);
    heading({cLEFT, below + 2 * (cROW + cGAP), cWIDTH, cROW}, "Current Meta data: " + selected);
}

// One button for each row of clShowTable, so the page grows with the table.
void clSubDebugConsole::mPageDeveloper() {
    const auto& entries = clShowTable::mEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        eng::Rect r = mDeveloperCell(static_cast<int>(i));
        r.y += pSlide;
        if (!eng::gui::button(r, entries[i].pName)) continue;
        // The console leaves so that what it opens is not hidden behind it.
        eng::logLine(std::string("Developer: show ") + entries[i].pName);
        if (clMenuManager* m = clMenuManager::GetInstance()) m->RequestClearMenu();
        // The name comes from the table itself, so this can fail only when a manager is missing;
        // then nothing opens.
        clShowTable::mOpen(entries[i].pName);
    }
}

// Binds the back notification to its handler and adds a trace entry, which returns false without
// writing while the console is not shown. The selected meta data index is read through the class,
// the other two fields from the instance.
void clScreensTypes::mSubDebugConsole() {
    eng::MessageTable::of<clSubDebugConsole>().add(cNTF_BTN_BACK, &clSubDebugConsole::NTF_BTN_BACK);
    eng::Trace::add("console", [](eng::JsonWriter& w) {
        const auto* c = clMenuManager::mShown<clSubDebugConsole>();
        if (!c) return false;
        w.beginObject()
            .field("metaDataIndexSelector", clSubDebugConsole::metaDataIndexSelector)
            .field("toggleCloseOnCommand", c->toggleCloseOnCommand)
            .field("toolbarInt", c->toolbarInt)
            .endObject();
        return true;
    });
}
