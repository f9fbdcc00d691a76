/*
 * Gives physics tests a fresh context per test, a shorthand for placing objects on a named layer,
 * and a frame step of fixed length.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/physics/physics_world.h"

namespace phys_test {

class PhysicsTest : public ::testing::Test {
protected:
    eng::Context ctx{1};
    // Must stay below ctx: members are initialised in declaration order, so the context exists
    // before physics() is called.
    eng::PhysicsWorld& world = eng::physics();

    eng::GameObject* object(const char* name, eng::Vec3 pos, eng::Vec3 euler = eng::Vec3(0),
                            eng::Vec3 scale = eng::Vec3(1), const char* layer = "Default") {
        auto* o = ctx.scene().createObject(name);
        o->transform().setPosition(pos);
        o->transform().setEulerAngles(euler);
        o->transform().setLocalScale(scale);
        o->setLayer(eng::LayerMask::nameToLayer(layer));
        return o;
    }
    void frame() { eng::runFrame(ctx, 1.0f / 60.0f); }
};

} // namespace phys_test
