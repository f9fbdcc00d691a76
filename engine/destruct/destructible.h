#pragma once
#include <vector>

#include "engine/destruct/breakable_part.h"

namespace eng {

// Makes a prop breakable. When it wakes, every descendant with a mesh renderer that is not yet
// marked becomes a breakable part with `defaultHitPoints`; parts marked by hand keep theirs.
class Destructible : public Component {
public:
    float defaultHitPoints = BreakablePart::kDefaultHitPoints;

    // The prop's parts, in tree order (also inactive ones).
    std::vector<BreakablePart*> parts() const;
    // Damage to one part (which must belong to this prop) or to every part.
    void applyDamage(BreakablePart& part, float amount);
    void applyDamage(float amount);
    bool allBroken() const;

    void awake() override;
};

} // namespace eng
