#include <gtest/gtest.h>

#include <cmath>

#include "race_world.h"

namespace {

// The camera follows the last swimmer's flight from the end of the chain onto the island ahead;
// the skier, who rides on below it, stays in the picture, its feet and both arms.
TEST(RaceCamera, AtTheGoalTheSkierStaysInThePicture) {
    struct Case {
        const char* what;
        eng::Vec3 from, to; // the swimmer's flight, relative to the skier
        float height;       // of its arc
    } cases[] = {
        {"an arc high over the skier", {0, 0, -5}, {0, 2, 5}, 12},
        {"a landing far to the left", {0, 0, -5}, {-15, 2, 5}, 6},
        {"a landing far to the right", {0, 0, -5}, {15, 2, 5}, 6},
    };
    for (const Case& c : cases) {
        RaceWorld w;
        w.frame();
        eng::GameObject* swimmer = eng::scene().createObject("Swimmer");
        eng::Camera* camera = w.raceCamera->pCamera.get();
        ASSERT_NE(camera, nullptr);
        w.raceCamera->pSpeedTime = 10; // after a whole race the camera is on its target
        w.raceCamera->pGoalPosition = eng::Ref<eng::GameObject>(swimmer);
        w.raceCamera->pPrgCtrl = clMainCamera::enPrgCtrl::Goal;
        eng::Vec3 skier{0.6f, 0, 100};
        for (int f = 0; f < 180; ++f) {
            const float t = std::min(1.0f, static_cast<float>(f) / 60.0f);
            skier.z += 16.0f * std::max(0.0f, 1.0f - t) * w.dt;
            clGameData::pPlayer.pPosition = skier;
            const eng::Vec3 flight = c.from + (c.to - c.from) * t;
            swimmer->transform().setPosition(skier + flight + eng::Vec3(0, 4 * c.height * t * (1 - t), 0));
            w.frame();
            for (const eng::Vec3 part : {skier, skier + eng::Vec3(-1, 1, 0), skier + eng::Vec3(1, 1, 0)}) {
                const eng::Vec3 vp = camera->worldToViewportPoint(part);
                EXPECT_GT(vp.z, 0) << c.what << ", frame " << f;
                EXPECT_TRUE(vp.x > 0 && vp.x < 1 && vp.y > 0 && vp.y < 1)
                    << c.what << ", frame " << f << ": at " << vp.x << ", " << vp.y;
            }
        }
    }
}

} // namespace
