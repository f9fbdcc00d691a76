#pragma once
#include "engine/core/math.h"

namespace eng {
class Collider2D;
}

// The top-most interface collider at a world point (the 2D physics query the buttons use).
eng::Collider2D* clUiColliderAt(const eng::Vec2& world);
