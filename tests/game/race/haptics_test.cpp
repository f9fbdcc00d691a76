// The skier's haptic impacts: a light one for a hazard it breaks, a medium one when it lands
// after a ramp, and none while the player's vibration preference is off.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/app/platform.h"
#include "engine/destruct/breakable_part.h"
#include "engine/device/haptics.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "level/clHazard.h"
#include "profile/clProfileManager.h"
#include "race/clPlayer.h"
#include "race_world.h"

namespace {

// The rock stands in the middle of the course: centred on z 8 and 1 deep, its near face is at z
// 7.5, within what the skier covers in the 120 frames below. It has to exist before the run
// begins.
void mRock() {
    eng::GameObject* rock = eng::scene().createObject("Rock");
    rock->setTag("Hazard");
    rock->setLayer(eng::LayerMask::nameToLayer("Solid"));
    rock->transform().setPosition({0, 1, 8});
    rock->addComponent<eng::BoxCollider>(eng::Vec3(2, 2, 1));
    auto* hazard = rock->addComponent<clHazardStill>();
    hazard->pBreakableParts = {eng::Ref<eng::BreakablePart>(rock->addComponent<eng::BreakablePart>(1000.0f))};
}

// Puts the skier at height 1 with ground marked as found but nothing beneath it, the state of a
// skier that has just left a ramp. The fall to the water then ends well inside the 120 frames.
void mAirborne(clPlayer& p) {
    p.pReal.pTransform->setPosition({0, 1, 0});
    p.pGround.pFound = true;
}

TEST(SkierHaptics, OneImpactOfItsStrengthOnlyWithVibrationOn) {
    struct Case {
        const char* what;
        // Runs before the skier is created, while the other one runs once the skier is enabled and
        // can be moved.
        std::function<void()> before;
        std::function<void(clPlayer&)> after;
        eng::ImpactStrength strength;
    };
    const Case cases[] = {
        {"hazard", mRock, [](clPlayer&) {}, eng::ImpactStrength::Light},
        {"landing", [] {}, mAirborne, eng::ImpactStrength::Medium},
    };
    const auto save = std::filesystem::temp_directory_path() / "tollimere-skier-haptics";
    for (const Case& c : cases) {
        for (bool vibration : {true, false}) {
            // Wiped before each pass, so that nothing saved with vibration on reaches the pass
            // with it off.
            std::filesystem::remove_all(save);
            eng::Platform::setSaveFolder(save.string());
            RaceWorld w;
            auto* profile = eng::scene().createObject("ProfileManager")->addComponent<clProfileManager>();
            // Must follow the construction of the world, which clears these references.
            clGameRefs::pProfileManager = eng::Ref<clProfileManager>(profile);
            c.before();
            auto* p = eng::instantiate("Game/Players/Player")->getComponent<clPlayer>();
            w.frame();
            profile->mSetVibration(vibration);
            p->mEnabled(true);
            c.after(*p);
            std::vector<eng::ImpactStrength> felt;
            for (int f = 0; f < 120; ++f) {
                w.frame();
                // Asked once per frame for that frame's number, so an impact is collected once and
                // a repeated one shows up as a second entry.
                for (auto s : eng::haptics().impactsOf(static_cast<long>(eng::time().frameCount)))
                    felt.push_back(s);
            }
            if (vibration)
                EXPECT_EQ(felt, std::vector<eng::ImpactStrength>{c.strength}) << c.what;
            else
                EXPECT_TRUE(felt.empty()) << c.what;
        }
    }
    std::filesystem::remove_all(save);
}

} // namespace
