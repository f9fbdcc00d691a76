/*
 * Forwards a world point to the physics world's overlap query, with callers needing only a
 * forward-declared collider.
 */
#include "ui/framework/clUiPointQuery.h"

#include "engine/physics/physics_world.h"

eng::Collider2D* clUiColliderAt(const eng::Vec2& world) {
    return eng::physics().overlapPoint(world);
}
