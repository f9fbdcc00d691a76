#pragma once
// The bot behind --autoplay: it plays run after run the way a player would, by tapping the
// Play button and dragging a finger across the lower screen. It looks at the scene to choose
// its line (swimmers to collect, hazards to avoid) but moves the skier only through input.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider;
}

class clAutoPlayer : public eng::Component {
public:
    static constexpr float cLOOKAHEAD_HAZARD = 16.0f; // world units ahead that a hazard matters
    static constexpr float cLOOKAHEAD_SWIMMER = 22.0f;
    static constexpr float cHEADING_PER_UNIT = 24.0f; // degrees of heading per unit off the chosen line
    static constexpr int cTAP_COOLDOWN = 90;          // frames between two taps on Play

    int pRuns = 0; // Play pressed so far

    void update() override;

    // The lane (world x) the bot wants to be on, seen from a skier at `aSkier`.
    float mChooseLane(const eng::Vec3& aSkier);

private:
    void mMenu();
    void mRace(const eng::Vec3& aSkier, float aHeading);
    void mPointer(int aType, const eng::Vec2& aPos);
    void mRelease();
    bool mAnswerAds();

    int pCooldown = 0;
    bool pPlaySeen = false; // Play was on screen last frame, at pPlayLast
    eng::Vec2 pPlayLast{0, 0};
    bool pDown = false;
    float pPointerX = 0; // world units from the screen centre
    bool pAdPress = false;
    eng::Vec2 pAdPoint{0, 0};
    // The hazards' boxes, found again only when objects come, go or change activity.
    std::vector<eng::BoxCollider*> pHazardBoxes;
    std::uint64_t pHazardBoxesAt = ~std::uint64_t{0};
};
