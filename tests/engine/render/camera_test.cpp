/*
 * Checks the camera's conversions between world, viewport and screen, its frustum test and the
 * choice of the main camera. The parameterised tests run the same points and boxes through
 * perspective and orthographic cameras, turned or not, with full and partial viewports. They rely
 * on round trips and on boxes placed in the camera's own space, so no expected matrix is written
 * down. The last two tests pin what a round trip can't show: which way the axes run, and how
 * cameras are listed.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/render/camera.h"

namespace {

using eng::Vec3;

struct CameraCase {
    const char* name;
    bool orthographic;
    Vec3 position, euler;
    eng::Rect viewport;
};

class CameraTest : public ::testing::TestWithParam<CameraCase> {
protected:
    eng::Context ctx{1};
    // Sets both the orthographic size and the field of view, so one setup serves either
    // projection. The camera goes into the scene of ctx, which the fixture keeps alive for the
    // whole test.
    eng::Camera* make(const CameraCase& c) {
        eng::GameObject* o = eng::scene().createObject("Cam");
        o->transform().setPosition(c.position);
        o->transform().setEulerAngles(c.euler);
        auto* cam = o->addComponent<eng::Camera>();
        cam->orthographic = c.orthographic;
        cam->orthographicSize = 6;
        cam->fieldOfView = 55;
        cam->rect = c.viewport;
        return cam;
    }
};

void expectNear(const Vec3& a, const Vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_P(CameraTest, ScreenAndWorldPointsRoundTrip) {
    eng::Camera* cam = make(GetParam());
    // Pixels on the 768 x 1024 screen, with the depth in z. With a partial viewport some of them
    // fall outside the camera's rectangle, and the conversions must still undo each other there.
    const Vec3 screenPoints[] = {
        {384, 512, 10}, {0, 0, 1}, {768, 1024, 50}, {100, 900, 3.5f}, {700, 40, 200}};
    for (const Vec3& s : screenPoints) {
        Vec3 w = cam->screenToWorldPoint(s);
        expectNear(cam->worldToScreenPoint(w), s, 0.02f);
        // The distance kept in z is the distance along the view direction.
        EXPECT_NEAR(glm::dot(w - cam->transform().position(), cam->transform().forward()), s.z, 1e-3f);
    }
    const Vec3 worldPoints[] = {{0, 0, 0}, {3, -2, 7}, {-10, 4, 30}};
    for (const Vec3& w : worldPoints) {
        Vec3 v = cam->worldToViewportPoint(w);
        if (v.z <= 0) continue; // behind the camera
        expectNear(cam->viewportToWorldPoint(v), w, 1e-3f);
    }
}

TEST_P(CameraTest, FrustumSeesWhatItLooksAtOnly) {
    eng::Camera* cam = make(GetParam());
    const eng::Transform& t = cam->transform();
    // Places the box in the camera's space, so the same offsets mean ahead, behind or aside
    // however the camera is turned; the box itself stays aligned to the world axes.
    auto box = [&](Vec3 local, float size) { return eng::boundsOf(t.transformPoint(local), Vec3(size)); };
    EXPECT_TRUE(cam->isVisible(box({0, 0, 20}, 1)));     // straight ahead
    EXPECT_FALSE(cam->isVisible(box({0, 0, -20}, 1)));   // behind
    EXPECT_FALSE(cam->isVisible(box({0, 0, 2000}, 1)));  // beyond the far plane
    EXPECT_FALSE(cam->isVisible(box({500, 0, 20}, 1)));  // far to the right
    EXPECT_FALSE(cam->isVisible(box({0, -500, 20}, 1))); // far below
    // A box straddling the left edge of the view is still seen.
    Vec3 edge = cam->viewportToWorldPoint(Vec3(0, 0.5f, 20));
    EXPECT_TRUE(cam->isVisible(eng::boundsOf(edge, Vec3(0.5f))));
    // A fifth of the view's width past the left edge, further than the half-unit box can reach
    // back.
    Vec3 outside = cam->viewportToWorldPoint(Vec3(-0.2f, 0.5f, 20));
    EXPECT_FALSE(cam->isVisible(eng::boundsOf(outside, Vec3(0.5f))));
}

// The viewport is a fraction of the screen: {0.25, 0.1, 0.5, 0.6} starts at pixel (192, 102.4) and
// covers 384 x 614.4.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CameraTest,
    ::testing::Values(
        CameraCase{"Perspective", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        CameraCase{"PerspectiveTurned", false, {2, 5, -3}, {20, 35, 0}, {0, 0, 1, 1}},
        CameraCase{"PerspectiveViewport", false, {0, 4, -9}, {11.5f, 0, 0}, {0.25f, 0.1f, 0.5f, 0.6f}},
        CameraCase{"Orthographic", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        CameraCase{"OrthographicTurned", true, {-4, 2, 1}, {0, -60, 10}, {0.5f, 0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, LeftHandedViewPutsPositiveXOnTheRight) {
    eng::Context ctx{1};
    eng::GameObject* o = eng::scene().createObject("Cam");
    o->transform().setPosition(Vec3(0, 0, -10));
    auto* cam = o->addComponent<eng::Camera>();
    Vec3 centre = cam->worldToScreenPoint(Vec3(0, 0, 0));
    EXPECT_NEAR(centre.x, 384, 1e-3f);
    EXPECT_NEAR(centre.y, 512, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    EXPECT_GT(cam->worldToScreenPoint(Vec3(1, 0, 0)).x, 384);
    EXPECT_GT(cam->worldToScreenPoint(Vec3(0, 1, 0)).y, 512);
    EXPECT_NEAR(cam->aspect(), 0.75f, 1e-6f);
    eng::Ray r = cam->screenPointToRay(eng::Vec2(384, 512));
    EXPECT_NEAR(r.direction.z, 1, 1e-5f);
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    eng::Context ctx{1};
    EXPECT_EQ(eng::Camera::main(), nullptr);
    auto* other = eng::scene().createObject("Menu")->addComponent<eng::Camera>();
    eng::GameObject* o = eng::scene().createObject("Main");
    o->setTag("MainCamera");
    auto* main = o->addComponent<eng::Camera>();
    // The other camera was created first, so only the depth can put this one at the front of the
    // list.
    main->depth = -1;
    EXPECT_EQ(eng::Camera::main(), main);
    ASSERT_EQ(eng::Camera::allCameras().size(), 2u);
    EXPECT_EQ(eng::Camera::allCameras()[0], main); // lower depth first
    EXPECT_EQ(eng::Camera::allCameras()[1], other);
    main->setEnabled(false);
    EXPECT_EQ(eng::Camera::main(), nullptr);
    // Enabled again so that the null below comes from the destruction alone, which must count at
    // once, with no frame run in between.
    main->setEnabled(true);
    eng::destroy(o);
    EXPECT_EQ(eng::Camera::main(), nullptr);
}

} // namespace
