#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/water_surface.h"

namespace {

using eng::Vec2;

class WaterSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        obj = ctx.scene().createObject("Sea");
        obj->transform().setPosition({3, 0.5f, 40});
        auto mat = eng::Material::water(eng::Color::white(), eng::Color::black());
        mat->waveHeight = 0.4f;
        mat->waveLength = 7.0f;
        mat->waveSpeed = 1.5f;
        sea = obj->addComponent<eng::MeshRenderer>(eng::meshes::plane(Vec2(20, 30), 10, 15, eng::Color::white()), mat);
    }
    // The drawn height of a mesh corner: its own height plus the wave the shader adds there.
    float corner(Vec2 world, double time) const {
        return 0.5f + eng::seaWave(world, static_cast<float>(time) * 1.5f, 7.0f).x * 0.4f;
    }
    eng::Context ctx;
    eng::GameObject* obj = nullptr;
    eng::MeshRenderer* sea = nullptr;
    eng::WaterSurface surface;
};

TEST_F(WaterSurfaceTest, CornersStandWhereTheShaderPutsThemAndFacetsAreFlatBetween) {
    for (double time : {0.0, 1.25, 7.5}) {
        // Corners of the 2-unit grid: the plane spans x -7..13 and z 25..55 in the world.
        for (Vec2 p : {Vec2(-7, 25), Vec2(1, 33), Vec2(5, 41), Vec2(13, 55)}) {
            auto h = surface.heightAt(*sea, p, time);
            ASSERT_TRUE(h.has_value()) << p.x << "," << p.y;
            EXPECT_NEAR(*h, corner(p, time), 1e-4f);
        }
        // Along a cell's edge the facet runs straight between its two corners.
        const Vec2 a(1, 33), b(3, 33);
        auto mid = surface.heightAt(*sea, (a + b) * 0.5f, time);
        ASSERT_TRUE(mid.has_value());
        EXPECT_NEAR(*mid, (corner(a, time) + corner(b, time)) * 0.5f, 1e-4f);
    }
}

TEST_F(WaterSurfaceTest, NothingOffTheSeaOrWithoutWaterMaterial) {
    EXPECT_FALSE(surface.heightAt(*sea, Vec2(-8, 30), 0).has_value());
    EXPECT_FALSE(surface.heightAt(*sea, Vec2(0, 56), 0).has_value());
    sea->setMaterial(eng::Material::lit());
    EXPECT_FALSE(surface.heightAt(*sea, Vec2(1, 33), 0).has_value());
}

} // namespace
