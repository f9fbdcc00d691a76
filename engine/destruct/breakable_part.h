#pragma once
#include "engine/core/object.h"

namespace eng {

// A part of a prop that breaks when it has taken its hit points of damage: it disappears and
// a handful of chunks of its mesh fly off, tumble, sink below the water and vanish. Sits on a
// child object with a mesh renderer (see Destructible).
class BreakablePart : public Component {
public:
    BreakablePart() = default;
    explicit BreakablePart(float hitPoints) : hitPoints_(hitPoints) {}

    float hitPoints() const { return hitPoints_; }
    void setHitPoints(float hp) { hitPoints_ = hp; }
    // Damage taken so far.
    float damage() const { return damage_; }
    bool isBroken() const { return broken_; }
    // Adds damage; breaks the part once the total reaches its hit points. A broken part ignores
    // further damage; negative or non-number amounts do nothing.
    void applyDamage(float amount);
    // Pieces per break, at most 8 (one per region of the mesh).
    int maxChunks() const { return maxChunks_; }
    void setMaxChunks(int n) { maxChunks_ = n < 1 ? 1 : (n > 8 ? 8 : n); }

    static constexpr float kDefaultHitPoints = 100.0f;

private:
    void breakApart();
    float hitPoints_ = kDefaultHitPoints;
    float damage_ = 0;
    bool broken_ = false;
    int maxChunks_ = 6;
};

} // namespace eng
