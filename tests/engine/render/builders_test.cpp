/*
 * Holds the mesh builders to one contract, then tries text blocks and the GUI. A parameterised
 * test walks every triangle of a built mesh and compares size, winding, normals and colour with a
 * table row. The text and GUI tests each make a Context before they touch the scene. The GUI test
 * sends its input through whole frames, since a click is a press in one frame and a release in a
 * later one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/render/font.h"
#include "engine/render/gui.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/text_mesh.h"

namespace {

using eng::Vec3;

// One row of the table. The mesh comes from a function so that it is built when the test runs, not
// while the tests are being registered. The size is 0 on the axis where a mesh is flat.
struct BuilderCase {
    const char* name;
    std::function<std::shared_ptr<eng::Mesh>()> make;
    Vec3 size;
    // A point inside the solid near the surface point, to check that faces point outwards.
    std::function<Vec3(const Vec3&)> inside;
};

Vec3 centre(const Vec3&) {
    return Vec3(0);
}

class Builders : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(Builders, FlatShadedOutwardFacesOfTheAskedSize) {
    const auto& c = GetParam();
    auto m = c.make();
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(m->bounds().size()[k], c.size[k], 1e-3f) << k;
    for (std::size_t t = 0; t < m->indices.size(); t += 3) {
        const auto& a = m->vertices[m->indices[t]];
        const auto& b = m->vertices[m->indices[t + 1]];
        const auto& d = m->vertices[m->indices[t + 2]];
        // Flat: the three corners share the face normal, and the winding agrees with it.
        EXPECT_EQ(a.normal, b.normal);
        EXPECT_EQ(a.normal, d.normal);
        const Vec3 ab = b.position - a.position, ad = d.position - a.position, bd = d.position - b.position;
        // The cross product in index order gives the side the winding faces. A triangle without
        // area would make this NaN, which fails the comparison too.
        Vec3 n = glm::normalize(glm::cross(ab, ad));
        EXPECT_GT(glm::dot(n, a.normal), 0.999f);
        // No sliver that covers nothing and still costs its corners (a pole's, say).
        const float longest = std::max({glm::dot(ab, ab), glm::dot(ad, ad), glm::dot(bd, bd)});
        // The cross product's length is the longest edge times the height over it, so that height
        // must exceed a thousandth of the edge, 0.002 for an edge of 2, whatever the mesh's scale.
        EXPECT_GT(glm::length(glm::cross(ab, ad)), 1e-3f * longest) << "triangle " << t / 3;
        if (c.inside) {
            Vec3 mid = (a.position + b.position + d.position) / 3.0f;
            EXPECT_GT(glm::dot(a.normal, mid - c.inside(mid)), 0) << "triangle " << t / 3;
        }
        EXPECT_EQ(a.rgba, eng::packColor(eng::Color(1, 0, 0)));
    }
}

const eng::Color kRed(1, 0, 0);
// Sizes are those of the faceted mesh: ten sides put the cone's corners 36 degrees apart, so it
// spans 1 on x but 2 x 0.5 x sin 72 = 0.951 on z, while twelve sides reach both axes. The
// capsule's inner point slides along its core, 3 / 2 - 0.5 = 1 either way. Plane and quad enclose
// nothing; their point lies one unit behind, which makes them face +y and -z.
INSTANTIATE_TEST_SUITE_P(
    All, Builders,
    ::testing::Values(
        BuilderCase{"Box", [] { return eng::meshes::box(Vec3(2, 1, 3), kRed); }, {2, 1, 3}, centre},
        BuilderCase{"Wedge",
                    [] { return eng::meshes::wedge(Vec3(2, 1, 4), kRed); },
                    {2, 1, 4},
                    [](const Vec3&) { return Vec3(0, 0.3f, 0.6f); }},
        BuilderCase{"Cylinder", [] { return eng::meshes::cylinder(0.5f, 2, 12, kRed); }, {1, 2, 1}, centre},
        BuilderCase{"Cone",
                    [] { return eng::meshes::cone(0.5f, 2, 10, kRed); },
                    {1, 2, 0.951f},
                    [](const Vec3&) { return Vec3(0, -0.5f, 0); }},
        BuilderCase{"Sphere", [] { return eng::meshes::sphere(1, 12, 8, kRed); }, {2, 2, 2}, centre},
        BuilderCase{"Capsule",
                    [] { return eng::meshes::capsule(0.5f, 3, 12, kRed); },
                    {1, 3, 1},
                    [](const Vec3& p) { return Vec3(0, glm::clamp(p.y, -1.0f, 1.0f), 0); }},
        BuilderCase{"Torus",
                    [] { return eng::meshes::torus(1, 0.25f, 16, 8, kRed); },
                    {2.5f, 0.5f, 2.5f},
                    [](const Vec3& p) { return glm::normalize(Vec3(p.x, 0, p.z)); }},
        BuilderCase{"Plane",
                    [] { return eng::meshes::plane(eng::Vec2(4, 6), 4, 6, kRed); },
                    {4, 0, 6},
                    [](const Vec3& p) { return p - Vec3(0, 1, 0); }},
        BuilderCase{"Quad",
                    [] { return eng::meshes::quad(eng::Vec2(2, 1), kRed); },
                    {2, 1, 0},
                    [](const Vec3& p) { return p + Vec3(0, 0, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMesh, AnchorPlacesTheBlockAroundItsOrigin) {
    eng::Font::setDefaultFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"); // fonts-dejavu-core
    eng::Context ctx{1};
    auto* t = eng::scene().createObject("Label")->addComponent<eng::TextMesh>();
    t->text = "Level 12";
    t->anchor = eng::TextAnchor::MiddleCenter;
    eng::Vec2 size = t->textSize();
    // Text of no size would pass the anchor checks below without showing anything.
    ASSERT_GT(size.x, 0);
    EXPECT_NEAR(t->bounds().center.x, 0, 1e-4f);
    EXPECT_NEAR(t->bounds().center.y, 0, 1e-4f);
    // No frame runs between the changes, so the bounds must follow the anchor and the text at
    // once.
    t->anchor = eng::TextAnchor::LowerLeft;
    EXPECT_NEAR(t->bounds().min().x, 0, 1e-4f);
    EXPECT_NEAR(t->bounds().min().y, 0, 1e-4f);
    t->anchor = eng::TextAnchor::UpperRight;
    EXPECT_NEAR(t->bounds().max().x, 0, 1e-4f);
    EXPECT_NEAR(t->bounds().max().y, 0, 1e-4f);
    t->text = "Level 12\nLevel 13";
    EXPECT_GT(t->textSize().y, size.y * 1.8f);
    t->text = "Level 123";
    EXPECT_GT(t->textSize().x, size.x);
}

// A component drawing one button and counting its presses.
struct Panel : eng::Component {
    int presses = 0;
    bool flag = false;
    void onGui() override {
        if (eng::gui::button(eng::Rect(100, 100, 200, 60), "Play")) ++presses;
        // The toggle hands back the new state, which has to be stored and passed in again at the
        // next call.
        flag = eng::gui::toggle(eng::Rect(100, 200, 200, 40), flag, "Music");
    }
};

TEST(Gui, ButtonPressesOnReleaseInsideTheButton) {
    eng::Context ctx{1};
    auto* panel = eng::scene().createObject("Panel")->addComponent<Panel>();
    eng::Input& in = ctx.service<eng::Input>();
    auto frame = [&](std::vector<eng::InputEvent> events) {
        for (auto& e : events)
            in.queue(e);
        eng::runFrame(ctx, 1.0f / 60.0f);
    };
    using T = eng::InputEvent::Type;
    // GUI (200, 130) from the top-left is (200, 894) on screen from the bottom-left.
    frame({{T::MouseDown, 0, {200, 894}, {}}});
    EXPECT_EQ(panel->presses, 0);
    frame({{T::MouseUp, 0, {200, 894}, {}}});
    EXPECT_EQ(panel->presses, 1);
    // Pressed inside, released outside: no press.
    frame({{T::MouseDown, 0, {200, 894}, {}}});
    frame({{T::MouseMove, 0, {600, 300}, {}}});
    frame({{T::MouseUp, 0, {600, 300}, {}}});
    EXPECT_EQ(panel->presses, 1);
    // The toggle flips on a click.
    frame({{T::MouseDown, 0, {150, 804}, {}}});
    // Screen height 804 is 1024 - 804 = 220 from the top, inside the toggle's 200 to 240.
    frame({{T::MouseUp, 0, {150, 804}, {}}});
    EXPECT_TRUE(panel->flag);
    EXPECT_FALSE(eng::gui::inPass());
}

} // namespace
