#include "engine/render/grid_lod.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"

namespace {

using Corner = std::array<float, 2>; // x, z
constexpr float kNoHaze = 1e30f;
using Triangle = std::array<Corner, 3>;

// A sea-like grid: even 2-unit rows over [-200, 200], growing ones beyond, columns to +-60.
std::shared_ptr<eng::Mesh> sea() {
    std::vector<float> xs, zs;
    for (float x = -60; x <= 60; x += 2)
        xs.push_back(x);
    for (float z = -202.5f, cell = 2.5f; z > -500; cell *= 1.25f, z -= cell)
        zs.insert(zs.begin(), z);
    for (float z = -200; z <= 200; z += 2)
        zs.push_back(z);
    for (float z = 240, cell = 40; z < 800; z += cell, cell *= 1.25f)
        zs.push_back(z);
    return eng::meshes::grid(xs, zs);
}

// Everything within a few thousand units is in view.
eng::Frustum everything() {
    return eng::Frustum::fromMatrix(glm::orthoLH_NO(-5e3f, 5e3f, -5e3f, 5e3f, -5e3f, 5e3f));
}

std::vector<Triangle> triangles(eng::Mesh& mesh, const std::vector<std::uint32_t>& idx) {
    const auto& v = mesh.shared().vertices;
    std::vector<Triangle> out;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Triangle t;
        for (int c = 0; c < 3; ++c)
            t[c] = {v[idx[i + c]].position.x, v[idx[i + c]].position.z};
        out.push_back(t);
    }
    return out;
}

float nearest(const Triangle& t, float z) {
    float d = 1e30f;
    for (const Corner& c : t)
        d = std::min(d, std::fabs(c[1] - z));
    return d;
}

TEST(GridLod, NearTheEyeItDrawsTheMeshsOwnTrianglesInTheirOrderOfCorners) {
    auto mesh = sea();
    const eng::Vec3 eye(3, 4, -37);
    std::vector<std::uint32_t> idx;
    ASSERT_TRUE(eng::gridLodTriangles(*mesh, eye, everything(), eng::Mat4(1.0f), 1.0f, kNoHaze, idx));
    std::set<Triangle> own, drawn;
    for (const Triangle& t : triangles(*mesh, mesh->shared().indices))
        if (nearest(t, eye.z) < eng::kGridLodNear - 2) own.insert(t);
    for (const Triangle& t : triangles(*mesh, idx))
        if (nearest(t, eye.z) < eng::kGridLodNear - 2) drawn.insert(t);
    ASSERT_FALSE(own.empty());
    // The same corners in the same order: the same facets, lit from the same corner.
    EXPECT_EQ(drawn, own);
    // Far out, far fewer.
    EXPECT_LT(idx.size(), mesh->shared().indices.size() / 2);
    EXPECT_GT(idx.size(), 0u);
}

// Two halves of a cell lit at one corner take one colour and read as a rectangle.
TEST(GridLod, TheTwoHalvesOfACellAreLitAtDifferentCorners) {
    auto mesh = sea();
    // Each cell by its least x and z: the lit corners (each triangle's last) of its halves.
    std::map<Corner, std::vector<Corner>> litOf;
    for (const Triangle& t : triangles(*mesh, mesh->shared().indices))
        litOf[{std::min({t[0][0], t[1][0], t[2][0]}), std::min({t[0][1], t[1][1], t[2][1]})}].push_back(t[2]);
    std::size_t cells = 0;
    for (const auto& [cell, lit] : litOf) {
        ASSERT_EQ(lit.size(), 2u);
        EXPECT_NE(lit[0], lit[1]) << "cell at " << cell[0] << ", " << cell[1];
        ++cells;
    }
    EXPECT_GT(cells, 1000u);
}

TEST(GridLod, TheSheetHasNoCracksAndCoversTheWholeGrid) {
    auto mesh = sea();
    for (float haze : {kNoHaze, 150.0f})
        for (float eyeZ : {-300.0f, -37.0f, 0.0f, 151.0f, 650.0f}) {
            std::vector<std::uint32_t> idx;
            ASSERT_TRUE(eng::gridLodTriangles(*mesh, eng::Vec3(0, 3, eyeZ), everything(), eng::Mat4(1.0f),
                                              1.0f, haze, idx));
            // Every edge inside the sheet is shared by exactly two triangles (a corner in the middle of
            // another triangle's edge would open a crack), and the triangles cover the grid's area.
            std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
            double area = 0;
            const auto& v = mesh->shared().vertices;
            for (std::size_t i = 0; i < idx.size(); i += 3) {
                for (int c = 0; c < 3; ++c) {
                    std::uint32_t a = idx[i + c], b = idx[i + (c + 1) % 3];
                    ++edges[{std::min(a, b), std::max(a, b)}];
                }
                const eng::Vec3 p = v[idx[i]].position, q = v[idx[i + 1]].position,
                                r = v[idx[i + 2]].position;
                const double up = (q.z - p.z) * (r.x - p.x) - (q.x - p.x) * (r.z - p.z);
                EXPECT_GT(up, 0) << "faces up, as the mesh's own";
                area += up / 2;
            }
            std::size_t border = 0;
            for (const auto& [edge, n] : edges) {
                EXPECT_LE(n, 2);
                if (n == 1) ++border;
            }
            const eng::Bounds& b = mesh->bounds();
            EXPECT_NEAR(area, 4.0 * b.extents.x * b.extents.z, 1.0) << eyeZ;
            // Only the rim of the sheet: its columns twice, and its rows drawn at the two ends.
            EXPECT_LT(border, 2 * (mesh->gridColumns.size() - 1) + 2 * mesh->gridRows.size()) << eyeZ;
        }
}

TEST(GridLod, RowsAllInTheHazeAreMergedIntoOne) {
    auto mesh = sea();
    std::vector<std::uint32_t> idx;
    ASSERT_TRUE(
        eng::gridLodTriangles(*mesh, eng::Vec3(0, 3, 0), everything(), eng::Mat4(1.0f), 1.0f, 150.0f, idx));
    std::set<float> ahead, behind; // row lines drawn in the haze
    for (const Triangle& t : triangles(*mesh, idx))
        for (const Corner& c : t) {
            if (c[1] > 150) ahead.insert(c[1]);
            if (c[1] < -150) behind.insert(c[1]);
        }
    // The first line in the haze, which ends the last row outside it, and the sheet's end.
    EXPECT_EQ(ahead.size(), 2u);
    EXPECT_EQ(behind.size(), 2u);
    EXPECT_EQ(*ahead.rbegin(), mesh->gridRows.back());
    EXPECT_EQ(*behind.begin(), mesh->gridRows.front());
}

TEST(GridLod, TheGrowingRowsFarOutAreNoCloserThanTheRunsOwnThere) {
    auto mesh = sea();
    const float eyeZ = 150, haze = 600;
    std::vector<std::uint32_t> idx;
    ASSERT_TRUE(
        eng::gridLodTriangles(*mesh, eng::Vec3(0, 3, eyeZ), everything(), eng::Mat4(1.0f), 1.0f, haze, idx));
    // The sheet's own lines there, beyond the even run, are 14, from 3 to 45 apart.
    std::set<float> drawn;
    for (const Triangle& t : triangles(*mesh, idx))
        for (const Corner& c : t)
            if (c[1] < -201 && eyeZ - c[1] <= haze) drawn.insert(c[1]);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_LT(drawn.size(), 5u);
    for (auto a = drawn.begin(), b = std::next(a); b != drawn.end(); ++a, ++b)
        EXPECT_GE(*b - *a, 64.0f) << *a;
}

TEST(GridLod, UnderADryCircleOnlyTheTrianglesWhollyInsideAreLeftOut) {
    auto mesh = sea();
    const eng::Vec3 eye(0, 3, 0);
    std::vector<std::uint32_t> all, dried;
    ASSERT_TRUE(eng::gridLodTriangles(*mesh, eye, everything(), eng::Mat4(1.0f), 1.0f, kNoHaze, all));
    const eng::Vec3 dry[] = {{4.0f, 50.0f, 12.0f}, {-30.0f, 120.0f, 0.5f}}; // the second holds no whole cell
    ASSERT_TRUE(eng::gridLodTriangles(*mesh, eye, everything(), eng::Mat4(1.0f), 1.0f, kNoHaze, dried, dry,
                                      std::size(dry)));
    auto inside = [&](const Triangle& t) {
        for (const Corner& c : t)
            if (std::hypot(c[0] - dry[0].x, c[1] - dry[0].y) >= dry[0].z) return false;
        return true;
    };
    std::set<Triangle> kept;
    for (const Triangle& t : triangles(*mesh, dried))
        kept.insert(t);
    std::size_t gone = 0;
    for (const Triangle& t : triangles(*mesh, all)) {
        EXPECT_EQ(kept.count(t), inside(t) ? 0u : 1u);
        gone += inside(t);
    }
    // At that distance the cells are 4 units a side: most of the circle's are gone.
    EXPECT_GT(gone, 20u);
    EXPECT_EQ(dried.size() + 3 * gone, all.size());
}

TEST(GridLod, OnlyTheBlocksInViewAndOnlyWholeGrids) {
    auto mesh = sea();
    std::vector<std::uint32_t> all, ahead;
    ASSERT_TRUE(
        eng::gridLodTriangles(*mesh, eng::Vec3(0, 3, 0), everything(), eng::Mat4(1.0f), 1.0f, kNoHaze, all));
    // A camera on the sheet looking along +z sees less than all of it.
    eng::Mat4 view = glm::lookAtLH(eng::Vec3(0, 3, 0), eng::Vec3(0, 0, 30), eng::Vec3(0, 1, 0));
    eng::Frustum fr =
        eng::Frustum::fromMatrix(glm::perspectiveLH_NO(glm::radians(60.0f), 0.75f, 0.3f, 1000.0f) * view);
    ASSERT_TRUE(eng::gridLodTriangles(*mesh, eng::Vec3(0, 3, 0), fr, eng::Mat4(1.0f), 1.0f, kNoHaze, ahead));
    EXPECT_GT(ahead.size(), 0u);
    EXPECT_LT(ahead.size(), all.size() * 3 / 4);
    for (const Triangle& t : triangles(*mesh, ahead))
        EXPECT_GT(t[0][1] + t[1][1] + t[2][1], -3 * 20.0f);

    // Once other triangles join it, it is no longer a grid and is drawn as it is.
    mesh->append(*eng::meshes::box(eng::Vec3(1)));
    std::vector<std::uint32_t> none;
    EXPECT_FALSE(
        eng::gridLodTriangles(*mesh, eng::Vec3(0, 3, 0), everything(), eng::Mat4(1.0f), 1.0f, kNoHaze, none));
    EXPECT_TRUE(none.empty());
}

} // namespace
