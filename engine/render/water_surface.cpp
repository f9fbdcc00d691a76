#include "engine/render/water_surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/portable_math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

Vec3 seaWave(Vec2 p, float t, float waveLength) {
    const float k = 6.2831f / std::max(0.01f, waveLength);
    const Vec2 d0 = Vec2(0.8f, 0.6f) * k, d1 = Vec2(-0.5f, 0.85f) * (k / 0.63f),
               d2 = Vec2(0.95f, -0.3f) * (k / 0.37f);
    const float a0 = glm::dot(p, d0) + t * 1.3f, a1 = glm::dot(p, d1) + t * 1.7f,
                a2 = glm::dot(p, d2) + t * 2.3f;
    float s0, c0, s1, c1, s2, c2;
    pmath::sinCos(a0, s0, c0);
    pmath::sinCos(a1, s1, c1);
    pmath::sinCos(a2, s2, c2);
    const float h = s0 + 0.6f * s1 + 0.35f * s2;
    const Vec2 g = d0 * c0 + 0.6f * d1 * c1 + 0.35f * d2 * c2;
    return Vec3(h, g.x, g.y) / 1.95f;
}

float seaSwell(const Material& sea, Vec2 p, float vertexSwell) {
    float s = vertexSwell;
    for (std::size_t i = 0; i < std::min(sea.calmCount, Material::kCalmZones); ++i) {
        const Vec4& c = sea.calm[i];
        const float u =
            std::clamp((glm::distance(p, Vec2(c.x, c.y)) - c.z) / std::max(1e-6f, c.w), 0.0f, 1.0f);
        s *= u * u * (3 - 2 * u);
    }
    return s;
}

namespace {

// The triangle's corners over the sea's plane (x, z): its lower and upper corner.
std::pair<Vec2, Vec2> boxOver(const Mesh& mesh, std::size_t t) {
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (std::size_t c = 0; c < 3; ++c) {
        const Vec3& p = mesh.vertices[mesh.indices[t * 3 + c]].position;
        lo = glm::min(lo, Vec2(p.x, p.z));
        hi = glm::max(hi, Vec2(p.x, p.z));
    }
    return {lo, hi};
}

} // namespace

void WaterSurface::build(const MeshRenderer& sea) {
    const Mesh& mesh = *sea.mesh();
    index_ = {};
    index_.mesh = &mesh;
    index_.triangles = mesh.triangleCount();
    const Bounds& b = mesh.bounds();
    index_.min = {b.min().x, b.min().z};
    const Vec2 size{std::max(1e-3f, b.size().x), std::max(1e-3f, b.size().z)};
    // About a couple of triangles per bucket.
    index_.cell = std::max(
        1e-3f,
        std::sqrt(size.x * size.y / std::max<float>(1.0f, static_cast<float>(index_.triangles))) * 1.5f);
    index_.nx = std::max(1, static_cast<int>(std::ceil(size.x / index_.cell)));
    index_.nz = std::max(1, static_cast<int>(std::ceil(size.y / index_.cell)));
    const std::size_t cells = static_cast<std::size_t>(index_.nx) * static_cast<std::size_t>(index_.nz);
    auto clampCell = [](float v, int n) { return std::clamp(static_cast<int>(std::floor(v)), 0, n - 1); };
    // Each triangle's cells once (x0, z0, x1, z1), then two passes over them, counting and then
    // filling: one array for every cell, in triangle order within each, rather than a list of its
    // own per cell.
    std::vector<std::array<int, 4>> spans(index_.triangles);
    std::vector<std::uint32_t>(cells + 1, 0).swap(index_.first);
    for (std::size_t t = 0; t < index_.triangles; ++t) {
        const auto [lo, hi] = boxOver(mesh, t);
        auto& s = spans[t];
        s = {clampCell((lo.x - index_.min.x) / index_.cell, index_.nx),
             clampCell((lo.y - index_.min.y) / index_.cell, index_.nz),
             clampCell((hi.x - index_.min.x) / index_.cell, index_.nx),
             clampCell((hi.y - index_.min.y) / index_.cell, index_.nz)};
        for (int z = s[1]; z <= s[3]; ++z)
            for (int x = s[0]; x <= s[2]; ++x)
                ++index_.first[static_cast<std::size_t>(z * index_.nx + x) + 1];
    }
    for (std::size_t k = 0; k < cells; ++k)
        index_.first[k + 1] += index_.first[k];
    std::vector<std::uint32_t>(index_.first.back()).swap(index_.cellTriangles);
    std::vector<std::uint32_t> at(index_.first.begin(), index_.first.end() - 1);
    for (std::size_t t = 0; t < index_.triangles; ++t) {
        const auto& s = spans[t];
        for (int z = s[1]; z <= s[3]; ++z)
            for (int x = s[0]; x <= s[2]; ++x)
                index_.cellTriangles[at[static_cast<std::size_t>(z * index_.nx + x)]++] =
                    static_cast<std::uint32_t>(t);
    }
    // The crowded cells in parts. A part lists every triangle of its cell whose box, grown by a
    // margin far beyond the rounding of the containment test, meets it, in the cell's order: the
    // first of them that holds a point is the first of the whole cell's.
    constexpr int n = Index::kSplit;
    const float part = index_.cell / static_cast<float>(n), margin = 0.05f * index_.cell;
    index_.split.assign(cells, Index::kWhole);
    index_.partFirst.assign(1, 0);
    for (std::size_t k = 0; k < cells; ++k) {
        if (index_.first[k + 1] - index_.first[k] <= 16) continue;
        index_.split[k] = static_cast<std::uint32_t>(index_.partFirst.size() - 1);
        const Vec2 corner = index_.min + Vec2(static_cast<float>(k % static_cast<std::size_t>(index_.nx)),
                                              static_cast<float>(k / static_cast<std::size_t>(index_.nx))) *
                                             index_.cell;
        // Each triangle's parts once, then counted and filled in place, as for the cells.
        spans.clear();
        for (std::uint32_t i = index_.first[k]; i < index_.first[k + 1]; ++i) {
            const auto [lo, hi] = boxOver(mesh, index_.cellTriangles[i]);
            spans.push_back({clampCell((lo.x - margin - corner.x) / part, n),
                             clampCell((lo.y - margin - corner.y) / part, n),
                             clampCell((hi.x + margin - corner.x) / part, n),
                             clampCell((hi.y + margin - corner.y) / part, n)});
        }
        const std::size_t base = index_.partFirst.size() - 1;
        index_.partFirst.resize(base + static_cast<std::size_t>(n * n) + 1, 0);
        std::uint32_t* count = index_.partFirst.data() + base;
        const std::uint32_t start = count[0];
        std::fill(count + 1, count + n * n + 1, 0u);
        for (const auto& sp : spans)
            for (int z = sp[1]; z <= sp[3]; ++z)
                for (int x = sp[0]; x <= sp[2]; ++x)
                    ++count[z * n + x + 1];
        count[0] = start;
        for (int p = 0; p < n * n; ++p)
            count[p + 1] += count[p];
        index_.partTriangles.resize(count[n * n]);
        at.assign(count, count + n * n);
        for (std::size_t j = 0; j < spans.size(); ++j)
            for (int z = spans[j][1]; z <= spans[j][3]; ++z)
                for (int x = spans[j][0]; x <= spans[j][2]; ++x)
                    index_.partTriangles[at[static_cast<std::size_t>(z * n + x)]++] =
                        index_.cellTriangles[index_.first[k] + j];
    }
}

void WaterSurface::buildBoxes(const MeshRenderer& sea) {
    const Mesh& mesh = *sea.mesh();
    index_.boxesVersion = mesh.version();
    index_.boxes.resize(index_.triangles);
    const float cell = index_.cell;
    // Fine steps, but the whole grid within 16 bits, with room for rounding at its far side.
    const float step = index_.boxStep =
        cell / std::min(32.0f, 65000.0f / static_cast<float>(std::max(index_.nx, index_.nz)));
    // Steps from the grid's corner, rounded outwards (the rounding of each float operation only
    // grows with its input, so what passed the box in floats passes it in steps).
    auto down = [&](float v, float from) {
        return static_cast<std::uint16_t>(std::clamp(std::floor((v - from) / step), 0.0f, 65535.0f));
    };
    auto up = [&](float v, float from) {
        return static_cast<std::uint16_t>(std::clamp(std::ceil((v - from) / step), 0.0f, 65535.0f));
    };
    for (std::size_t t = 0; t < index_.triangles; ++t) {
        const auto [lo, hi] = boxOver(mesh, t);
        // A sliver's test in floats can pass far from it: such a triangle is always tested.
        if (std::min(hi.x - lo.x, hi.y - lo.y) < 1e-3f * cell) {
            index_.boxes[t] = {0, 0, 65535, 65535};
            continue;
        }
        // Far more than the rounding of the world-space test and of the point's way to local space.
        const float margin =
            0.05f * cell + 1e-4f * (std::fabs(lo.x) + std::fabs(lo.y) + std::fabs(hi.x) + std::fabs(hi.y));
        const Vec2& o = index_.min;
        index_.boxes[t] = {down(lo.x - margin, o.x), down(lo.y - margin, o.y), up(hi.x + margin, o.x),
                           up(hi.y + margin, o.y)};
    }
}

std::optional<float> WaterSurface::heightAt(const MeshRenderer& sea, Vec2 xz, double time) {
    const Material* mat = sea.material().get();
    if (!sea.mesh() || !mat || mat->kind != MaterialKind::Water) return std::nullopt;
    const Mesh& mesh = *sea.mesh();
    if (index_.mesh != &mesh || index_.triangles != mesh.triangleCount()) build(sea);
    const Mat4 toWorld = sea.transform().localToWorld();
    const Mat4 toLocal = sea.transform().worldToLocal();
    const Vec3 local = Vec3(toLocal * Vec4(xz.x, 0, xz.y, 1));
    const int cx = static_cast<int>(std::floor((local.x - index_.min.x) / index_.cell));
    const int cz = static_cast<int>(std::floor((local.z - index_.min.y) / index_.cell));
    if (cx < 0 || cz < 0 || cx >= index_.nx || cz >= index_.nz) return std::nullopt;
    const float t = static_cast<float>(time) * mat->waveSpeed;
    // Local x and z follow world x and z alone when the sea is turned only about the vertical:
    // then a triangle's local box tells where it can hold the point.
    const bool level = toWorld[1][0] == 0 && toWorld[1][2] == 0;
    if (level && index_.boxesVersion != mesh.version()) buildBoxes(sea);
    static_assert(Material::kCalmZones == 8, "the lift key holds the calm zones");
    LiftKey key{&mesh,           mesh.version(),  toWorld,        t,
                mat->waveLength, mat->waveHeight, mat->calmCount, mat->calm};
    if (!(key == liftKey_)) {
        liftKey_ = key;
        lifted_.clear();
    }
    // A corner's height with the waves; `w` is the corner placed in the world.
    auto lifted = [&](std::uint32_t vertex, const Vec3& w) {
        for (const Lifted& l : lifted_)
            if (l.vertex == vertex) return l.level;
        const Vec2 at{w.x, w.z};
        const float h = w.y + seaWave(at, t, mat->waveLength).x * mat->waveHeight *
                                  seaSwell(*mat, at, unpackColor(mesh.vertices[vertex].rgba).a);
        lifted_.push_back({vertex, h});
        return h;
    };
    const auto cellAt = static_cast<std::size_t>(cz * index_.nx + cx);
    const float sx = (local.x - index_.min.x) / index_.boxStep,
                sz = (local.z - index_.min.y) / index_.boxStep;
    const std::uint32_t* list = index_.cellTriangles.data() + index_.first[cellAt];
    const std::uint32_t* end = index_.cellTriangles.data() + index_.first[cellAt + 1];
    if (const std::uint32_t split = index_.split[cellAt]; split != Index::kWhole) {
        constexpr int n = Index::kSplit;
        const float part = index_.cell / static_cast<float>(n);
        const float ox = local.x - (index_.min.x + static_cast<float>(cx) * index_.cell),
                    oz = local.z - (index_.min.y + static_cast<float>(cz) * index_.cell);
        const int px = std::clamp(static_cast<int>(std::floor(ox / part)), 0, n - 1),
                  pz = std::clamp(static_cast<int>(std::floor(oz / part)), 0, n - 1);
        const std::size_t at = split + static_cast<std::size_t>(pz * n + px);
        list = index_.partTriangles.data() + index_.partFirst[at];
        end = index_.partTriangles.data() + index_.partFirst[at + 1];
    }
    for (; list != end; ++list) {
        const std::uint32_t tri = *list;
        if (level) {
            const auto& box = index_.boxes[tri];
            if (sx < box[0] || sz < box[1] || sx > box[2] || sz > box[3]) continue;
        }
        Vec3 w[3];
        for (int c = 0; c < 3; ++c)
            w[c] =
                Vec3(toWorld *
                     Vec4(mesh.vertices[mesh.indices[tri * 3 + static_cast<std::uint32_t>(c)]].position, 1));
        // Barycentric weights of (x, z) in the triangle seen from above.
        const Vec2 a{w[0].x, w[0].z}, b{w[1].x, w[1].z}, c{w[2].x, w[2].z};
        const float den = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        if (std::fabs(den) < 1e-12f) continue;
        const float l0 = ((b.y - c.y) * (xz.x - c.x) + (c.x - b.x) * (xz.y - c.y)) / den;
        const float l1 = ((c.y - a.y) * (xz.x - c.x) + (a.x - c.x) * (xz.y - c.y)) / den;
        const float l2 = 1 - l0 - l1;
        constexpr float eps = -1e-5f;
        if (l0 < eps || l1 < eps || l2 < eps) continue;
        float h = 0;
        const float l[3] = {l0, l1, l2};
        for (int k = 0; k < 3; ++k)
            h += l[k] * lifted(mesh.indices[tri * 3 + static_cast<std::uint32_t>(k)], w[k]);
        return h;
    }
    return std::nullopt;
}

} // namespace eng
