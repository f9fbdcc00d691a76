#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
        sea = obj->addComponent<eng::MeshRenderer>(
            eng::meshes::plane(Vec2(20, 30), 10, 15, eng::Color::white()), mat);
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

// Each triangle's box is kept in coarse steps, the coarser the wider the sea: far from the
// world's origin, on a sea thousands of cells long, every point on it (corners and edges too,
// where a box only just holds it) still finds its facet.
TEST_F(WaterSurfaceTest, EveryPointOfAWideSeaFarOutFindsItsFacet) {
    obj->transform().setPosition({5000, 0.5f, -3000});
    sea->setMesh(eng::meshes::plane(Vec2(20000, 2), 20000, 1, eng::Color::white()));
    int found = 0, corners = 0;
    for (float x = -10000; x <= 10000; x += 97.25f)
        for (float dx : {0.0f, 0.5f, 1.0f, 0.999f})
            for (float z : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
                const float lx = std::min(10000.0f, std::floor(x) + dx);
                const Vec2 p(5000 + lx, -3000 + z);
                auto h = surface.heightAt(*sea, p, 2.0);
                ASSERT_TRUE(h.has_value()) << lx << "," << z;
                ++found;
                if ((dx == 0.0f || dx == 1.0f) && (z == -1.0f || z == 1.0f)) {
                    EXPECT_NEAR(*h, corner(p, 2.0), 1e-3f) << lx << "," << z;
                    ++corners;
                }
            }
    EXPECT_GT(found, 4000);
    EXPECT_GT(corners, 800);
}

} // namespace
