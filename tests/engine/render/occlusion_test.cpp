#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/occlusion.h"

namespace {

using eng::Vec3;

struct HideCase {
    const char* name;
    eng::Bounds box;
    bool hidden;
};

// A crate two units wide, five ahead of the eye, hides what lies wholly behind its picture and
// nothing else. Its faces towards the eye are the ones that hide: a box inside it is hidden by
// them, which its far faces could not do.
TEST(OcclusionGrid, ANearCrateHidesOnlyWhatLiesWhollyBehindItsPicture) {
    eng::Context ctx{1};
    eng::GameObject* o = eng::scene().createObject("Eye");
    auto* cam = o->addComponent<eng::Camera>();
    eng::OcclusionGrid grid;
    grid.begin(cam->projectionMatrix() * cam->worldToCameraMatrix(), 400, 300);
    EXPECT_FALSE(grid.hides({Vec3(0, 0, 20), Vec3(0.1f)})) << "nothing laid yet";
    auto crate = eng::meshes::box(Vec3(2));
    grid.addOccluder(*crate, glm::translate(eng::Mat4(1.0f), Vec3(0, 0, 5)), false);
    ASSERT_FALSE(grid.empty());
    const HideCase cases[] = {
        {"behind it", {Vec3(0, 0, 20), Vec3(1.5f)}, true},
        {"inside it", {Vec3(0, 0, 5), Vec3(0.2f)}, true},
        {"beside it", {Vec3(5, 0, 20), Vec3(0.5f)}, false},
        {"behind its edge", {Vec3(10, 0, 40), Vec3(0.5f)}, false},
        {"before it", {Vec3(0, 0, 2), Vec3(0.1f)}, false},
        {"larger than its picture", {Vec3(0, 0, 30), Vec3(10, 0.5f, 0.5f)}, false},
        {"around the eye", {Vec3(0, 0, 0), Vec3(1)}, false},
    };
    for (const HideCase& c : cases)
        EXPECT_EQ(grid.hides(c.box), c.hidden) << c.name;
}

// A face turned away from the eye is not drawn, so it hides nothing unless it is two-sided.
TEST(OcclusionGrid, AFaceTurnedAwayHidesOnlyWhenTwoSided) {
    eng::Context ctx{1};
    auto* cam = eng::scene().createObject("Eye")->addComponent<eng::Camera>();
    const eng::Mat4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    // The crate's far wall, seen from inside: every face of it turns away from this eye.
    auto crate = eng::meshes::box(Vec3(20));
    for (bool twoSided : {false, true}) {
        eng::OcclusionGrid grid;
        grid.begin(viewProj, 400, 300);
        grid.addOccluder(*crate, eng::Mat4(1.0f), twoSided);
        EXPECT_EQ(grid.hides({Vec3(0, 0, 30), Vec3(0.5f)}), twoSided) << twoSided;
    }
}

} // namespace
