/*
 * Gives a prop's rendered objects their breakable parts and hands damage on to them. The parts are
 * looked up anew at each call, so no list of them can go stale.
 */
#include "engine/destruct/destructible.h"

#include "engine/render/mesh_renderer.h"

namespace eng {

void Destructible::awake() {
    for (auto* r : gameObject().getComponentsInChildren<MeshRenderer>(true))
        if (!r->gameObject().getComponent<BreakablePart>())
            r->gameObject().addComponent<BreakablePart>(defaultHitPoints);
}

std::vector<BreakablePart*> Destructible::parts() const {
    return const_cast<GameObject&>(gameObject()).getComponentsInChildren<BreakablePart>(true);
}

void Destructible::applyDamage(BreakablePart& part, float amount) {
    if (part.transform().isChildOf(transform())) // its own parts only
        part.applyDamage(amount);
}

void Destructible::applyDamage(float amount) {
    for (auto* p : parts())
        p->applyDamage(amount);
}

// True for a prop without parts, as there is none left to break.
bool Destructible::allBroken() const {
    for (auto* p : parts())
        if (!p->isBroken()) return false;
    return true;
}

} // namespace eng
