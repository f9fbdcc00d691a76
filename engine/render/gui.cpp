/*
 * Draws immediate-mode widgets as quads and text sent to the render system, and decides presses
 * from one pointer that is sampled when a pass begins. Everything is held in the single state g:
 * beginPass() resets the depth, tint, ids and scroll stack, while activeId and lastPointer carry
 * over, which is how a press in one frame meets its release in a later one. Scroll views shift
 * their content through g.offset, so widgets test the pointer in content coordinates and against
 * the clip rectangle.
 */
#include "engine/render/gui.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace eng::gui {
namespace {

// State of the pass and of the widget being pressed (widgets are known by their call order,
// which is the same every frame while the interface does not change).
struct State {
    bool inPass = false;
    int depth = 0;
    Color tint{1, 1, 1, 1};
    int nextId = 0;
    // The id that took the current press; -1 while there is none.
    int activeId = -1;
    bool pointerDown = false, pointerHeld = false, pointerUp = false;
    Vec2 pointer{0, 0}, pointerDelta{0, 0}; // GUI pixels, from the top-left
    Vec2 lastPointer{0, 0};
    // The position is kept in screen pixels and the scroll after clamping, so endScrollView() can
    // restore an outer view from its entry alone.
    struct Scroll {
        Rect position;
        Vec2 scroll;
        Rect view;
    };
    Scroll scrolls[8];
    int scrollDepth = 0;
    // Added to a content coordinate it gives screen pixels; zero outside scroll views.
    Vec2 offset{0, 0};
};
State g;

RenderSystem& rs() {
    return ctx().service<RenderSystem>();
}

Color mul(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void readPointer() {
    Input& in = ctx().service<Input>();
    auto h = static_cast<float>(screen().height);
    g.pointerDown = g.pointerUp = false;
    if (in.touchDevice()) {
        bool any = in.touchCount() > 0;
        if (any) {
            const Touch& t = in.touch(0);
            // Input counts y from the bottom and the GUI from the top, hence the flip: on a screen
            // 1024 high, y 1000 becomes 24. With no touch the pointer stays where it last was.
            g.pointer = Vec2(t.position.x, h - t.position.y);
            g.pointerDown = t.phase == TouchPhase::Began;
            g.pointerUp = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        }
        g.pointerHeld = any && !g.pointerUp;
    } else {
        Vec2 p = in.mousePosition();
        g.pointer = Vec2(p.x, h - p.y);
        g.pointerDown = in.mouseButtonDown(0);
        g.pointerUp = in.mouseButtonUp(0);
        g.pointerHeld = in.mouseButton(0);
    }
    g.pointerDelta = g.pointer - g.lastPointer;
    g.lastPointer = g.pointer;
}

// Where the pointer is in the coordinates of the current scroll view's content.
Vec2 localPointer() {
    return g.pointer - g.offset;
}

bool insideClip() {
    if (g.scrollDepth == 0) return true;
    // The stored rectangle is in screen pixels, so it is tested with the raw pointer and not with
    // localPointer().
    return g.scrolls[g.scrollDepth - 1].position.contains(g.pointer);
}

// Press-and-release on the same widget.
bool clicked(const Rect& r) {
    // An id is used up even when nothing is pressed, so that the widgets after this one keep their
    // numbers.
    int id = g.nextId++;
    bool over = r.contains(localPointer()) && insideClip();
    // A later widget under the pointer overwrites the id, so where two overlap the last one called
    // gets the press.
    if (g.pointerDown && over) g.activeId = id;
    // Worked out before activeId is cleared; a press and release seen in the same pass also count.
    bool done = g.pointerUp && g.activeId == id && over;
    if (g.pointerUp && g.activeId == id) g.activeId = -1;
    return done;
}

const Color kFace{0.10f, 0.16f, 0.28f, 0.86f};
const Color kFaceOn{0.22f, 0.50f, 0.86f, 0.95f};
const Color kFaceHot{0.16f, 0.26f, 0.42f, 0.92f};

void face(const Rect& r, bool on) {
    bool hot = r.contains(localPointer()) && insideClip() && g.pointerHeld;
    drawRect(r, on ? kFaceOn : (hot ? kFaceHot : kFace));
}

void caption(const Rect& r, std::string_view text, TextAnchor anchor = TextAnchor::MiddleCenter) {
    Style s;
    // Half the height of the rectangle, kept within 8 to 28: a height of 40 gives 20, 10 gives 8
    // and 100 gives 28.
    s.fontSize = std::max(8, static_cast<int>(std::min(r.height * 0.5f, 28.0f)));
    s.alignment = anchor;
    s.outlineWidth = 0.06f;
    label(r, text, s);
}

} // namespace

void beginPass() {
    g.inPass = true;
    g.depth = 0;
    g.tint = Color::white();
    g.nextId = 0;
    g.scrollDepth = 0;
    g.offset = Vec2(0);
    // Must run once per pass: a second reading would compare the pointer with itself and lose the
    // drag distance.
    readPointer();
}

void endPass() {
    // Done after the widgets have seen the release; it also drops a press whose widget was not
    // called in this pass.
    if (!g.pointerHeld) g.activeId = -1;
    g.inPass = false;
    g.scrollDepth = 0;
    g.offset = Vec2(0);
}

bool inPass() {
    return g.inPass;
}
void setDepth(int d) {
    g.depth = d;
}
int depth() {
    return g.depth;
}
void setColor(const Color& tint) {
    g.tint = tint;
}
Color color() {
    return g.tint;
}

void drawTexture(const Rect& r, const Texture& texture) {
    rs().guiQuad(g.depth, r, g.tint, &texture);
}
void drawRect(const Rect& r, const Color& c) {
    rs().guiQuad(g.depth, r, mul(g.tint, c), nullptr);
}
void label(const Rect& r, std::string_view text, const Style& style) {
    rs().guiText(g.depth, r, text, style, g.tint);
}

bool button(const Rect& r, std::string_view text) {
    bool c = clicked(r);
    face(r, false);
    caption(r, text);
    return c;
}

bool hitArea(const Rect& r) {
    return clicked(r);
}

bool toggle(const Rect& r, bool value, std::string_view text) {
    if (clicked(r)) value = !value;
    // For a height of 40 the box is 28 with a margin of 6, and the text starts at 46, two margins
    // after the box.
    float box = r.height * 0.7f, pad = (r.height - box) * 0.5f;
    Rect b(r.x + pad, r.y + pad, box, box);
    drawRect(b, kFace);
    if (value) drawRect(Rect(b.x + box * 0.22f, b.y + box * 0.22f, box * 0.56f, box * 0.56f), kFaceOn);
    caption(Rect(r.x + box + pad * 3, r.y, std::max(0.0f, r.width - box - pad * 3), r.height), text,
            TextAnchor::MiddleLeft);
    return value;
}

int selectionGrid(const Rect& r, int selected, const std::vector<std::string>& texts, int xCount) {
    // With no texts there would be zero rows to divide the height by.
    if (texts.empty()) return selected;
    xCount = std::max(1, xCount);
    // Rounded up, so that a last, partly filled row counts: 7 texts in 3 columns make (7 + 2) / 3
    // = 3 rows.
    int rows = (static_cast<int>(texts.size()) + xCount - 1) / xCount;
    float w = r.width / static_cast<float>(xCount), h = r.height / static_cast<float>(rows), gap = 2;
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        Rect cell(r.x + w * static_cast<float>(i % xCount) + gap * 0.5f,
                  r.y + h * static_cast<float>(i / xCount) + gap * 0.5f, w - gap, h - gap);
        // Asked before the face is drawn, so a newly chosen cell lights up in the same pass.
        if (clicked(cell)) selected = i;
        face(cell, i == selected);
        caption(cell, texts[static_cast<std::size_t>(i)]);
    }
    return selected;
}

int toolbar(const Rect& r, int selected, const std::vector<std::string>& texts) {
    return selectionGrid(r, selected, texts, std::max(1, static_cast<int>(texts.size())));
}

Vec2 beginScrollView(const Rect& position, Vec2 scroll, const Rect& view) {
    Rect abs(position.x + g.offset.x, position.y + g.offset.y, position.width, position.height);
    int id = g.nextId++;
    // The view claims the press before its content is called, so a button inside can still take it
    // over; the view then does not scroll.
    if (g.pointerDown && abs.contains(g.pointer)) g.activeId = id;
    // Subtracted so that the content follows the pointer: dragging up by 10 raises scroll.y by 10.
    if (g.activeId == id && g.pointerHeld) scroll -= g.pointerDelta;
    // Content 500 wide in a view 200 wide scrolls from 0 to 300; content that fits stays at 0.
    scroll.x = clampf(scroll.x, 0, std::max(0.0f, view.width - position.width));
    scroll.y = clampf(scroll.y, 0, std::max(0.0f, view.height - position.height));
    if (g.scrollDepth < 8) g.scrolls[g.scrollDepth++] = {abs, scroll, view};
    // Puts the content point view + scroll at the corner of the view: with abs.y 100, view.y 0 and
    // scroll.y 30 the offset is 70, and content at y 30 shows at 100.
    g.offset = Vec2(abs.x - view.x, abs.y - view.y) - scroll;
    rs().guiClip(&abs, g.offset);
    return scroll;
}

void endScrollView() {
    if (g.scrollDepth > 0) --g.scrollDepth;
    if (g.scrollDepth == 0) {
        g.offset = Vec2(0);
        rs().guiClip(nullptr);
    } else {
        const auto& s = g.scrolls[g.scrollDepth - 1];
        // The same sum as in beginScrollView(), from the outer view's entry.
        g.offset = Vec2(s.position.x - s.view.x, s.position.y - s.view.y) - s.scroll;
        rs().guiClip(&s.position, g.offset);
    }
}

} // namespace eng::gui
