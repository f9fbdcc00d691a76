/*
 * Builds the basic solids and flat sheets as lists of separate triangles, each with its own three
 * vertices and a face normal. Every shape feeds corners to a Builder, which drops degenerate
 * triangles, turns the rest outward and finally runs apply() on the mesh. Because of that turning,
 * most shapes may list their corners in either direction; what they must get right is the `inside`
 * function. plane() only computes evenly spaced lines and leaves the triangles to grid(), which
 * also stores its lines in the mesh for Mesh::gridCorners().
 */
#include "engine/render/mesh_builders.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/portable_math.h"
#include "engine/render/grid_lod.h"

namespace eng::meshes {
namespace {

constexpr float kPi = 3.14159265f;

// Collects triangles with their own vertices and face normals. `inside` gives, for a point on
// the surface, a point inside the solid: triangles are turned so that their normal points away.
struct Builder {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    // Packed once here and copied into each vertex.
    std::uint32_t rgba;
    std::function<Vec3(const Vec3&)> inside;

    explicit Builder(Color c, std::function<Vec3(const Vec3&)> in = nullptr)
        : rgba(packColor(c)), inside(std::move(in)) {}

    // The cross product's length is twice the triangle's area, so the test below drops slivers and
    // also keeps the division from meeting zero.
    void tri(Vec3 a, Vec3 b, Vec3 c, Vec2 ua = {0, 0}, Vec2 ub = {1, 0}, Vec2 uc = {1, 1}) {
        Vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len < 1e-9f) return; // degenerate (a pole)
        n /= len;
        // The normal must point from the inside point towards the centroid. If it does not, b and
        // c trade places together with their uvs, and n is negated to match the new winding.
        // Without an `inside` function the winding stays as given.
        if (inside) {
            Vec3 centroid = (a + b + c) / 3.0f;
            if (glm::dot(n, centroid - inside(centroid)) < 0) {
                std::swap(b, c);
                std::swap(ub, uc);
                n = -n;
            }
        }
        auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.push_back({a, n, ua, rgba});
        mesh->vertices.push_back({b, n, ub, rgba});
        mesh->vertices.push_back({c, n, uc, rgba});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
    }
    // The corners must go round the edge, in either direction: the two triangles share the
    // diagonal from a to c.
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        tri(a, b, c, {0, 0}, {1, 0}, {1, 1});
        tri(a, c, d, {0, 0}, {1, 1}, {0, 1});
    }
    // Comes last, since apply() takes bounds and parts from the triangles present at that moment.
    std::shared_ptr<Mesh> done(const char* name) {
        mesh->name = name;
        mesh->apply();
        return mesh;
    }
};

// Serves solids centred on the origin whose faces all look away from it, such as the box, the
// cylinder and the sphere.
Vec3 origin(const Vec3&) {
    return Vec3(0);
}

// Angle 0 lies on +x and the angle grows towards +z.
Vec3 ringPoint(float angle, float radius, float y) {
    return {eng::pmath::cos(angle) * radius, y, eng::pmath::sin(angle) * radius};
}

} // namespace

std::shared_ptr<Mesh> box(const Vec3& size, Color color) {
    Builder b(color, origin);
    Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}};
    for (int i = 0; i < 3; ++i)
        for (float s : {1.0f, -1.0f}) {
            // c is the middle of a face, u and v are the half axes across it. For size (2, 4, 6),
            // i = 0 and s = 1, c is (1, 0, 0) and the corners are (1, ±2, ±3). With s = -1 the
            // winding comes out reversed, and tri() turns it.
            Vec3 c = axes[i] * s, u = axes[(i + 1) % 3], v = axes[(i + 2) % 3];
            b.quad(c - u - v, c + u - v, c + u + v, c - u + v);
        }
    return b.done("Box");
}

std::shared_ptr<Mesh> wedge(const Vec3& size, Color color) {
    float x = size.x * 0.5f, z = size.z * 0.5f, y = size.y;
    // The centroid of the triangular side profile, whose corners in (y, z) are (0, -z), (0, z) and
    // (y, z). The origin would not do, as it lies on the bottom face.
    Builder b(color, [&](const Vec3&) { return Vec3(0, y / 3.0f, z / 3.0f); });
    Vec3 a0(-x, 0, -z), a1(x, 0, -z), b0(-x, 0, z), b1(x, 0, z), t0(-x, y, z), t1(x, y, z);
    b.quad(a0, a1, b1, b0); // bottom
    b.quad(b0, b1, t1, t0); // back wall
    b.quad(a0, a1, t1, t0); // slope
    b.tri(a0, b0, t0);      // sides
    b.tri(a1, b1, t1);
    return b.done("Wedge");
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int sides, Color color) {
    // Fewer than three sides would enclose nothing.
    sides = std::max(3, sides);
    Builder b(color, origin);
    float h = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        Vec3 p0 = ringPoint(a0, radius, -h), p1 = ringPoint(a1, radius, -h);
        Vec3 q0 = ringPoint(a0, radius, h), q1 = ringPoint(a1, radius, h);
        // Each side adds four triangles, two for the wall and one for each cap, so 12 sides make
        // 48 triangles and 144 vertices before welding.
        b.quad(p0, p1, q1, q0);
        b.tri(Vec3(0, h, 0), q0, q1);
        b.tri(Vec3(0, -h, 0), p0, p1);
    }
    return b.done("Cylinder");
}

std::shared_ptr<Mesh> cone(float radius, float height, int sides, Color color) {
    sides = std::max(3, sides);
    float h = height * 0.5f;
    // A quarter of the height above the base, on the axis: for height 2 the cone runs from -1 to 1
    // and this point is at -0.5.
    Builder b(color, [&](const Vec3&) { return Vec3(0, -h * 0.5f, 0); });
    for (int i = 0; i < sides; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        Vec3 p0 = ringPoint(a0, radius, -h), p1 = ringPoint(a1, radius, -h);
        b.tri(Vec3(0, h, 0), p0, p1);
        b.tri(Vec3(0, -h, 0), p0, p1);
    }
    return b.done("Cone");
}

namespace {
// A sphere split at its equator and pulled apart by `stretch` (a capsule's straight part).
void roundSolid(Builder& b, float radius, float stretch, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto point = [&](int ring, int seg) {
        float lat = kPi * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f); // -pi/2..pi/2
        float lon = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
        float y = eng::pmath::sin(lat) * radius + (lat >= 0 ? stretch : -stretch);
        // Exactly on the axis at the poles (the cosine there is not quite 0 in floats), so that
        // the slivers between the pole's corners are seen as degenerate and left out.
        const bool pole = ring == 0 || ring == rings;
        return ringPoint(lon, pole ? 0.0f : eng::pmath::cos(lat) * radius, y);
    };
    // Each cell gives two triangles, except at the poles. There two of its corners coincide, and
    // tri() drops the one that collapses: 12 segments by 8 rings give 192 - 24 = 168.
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(r, s), c = point(r, s + 1), d = point(r + 1, s + 1), e = point(r + 1, s);
            b.tri(a, c, d);
            b.tri(a, d, e);
        }
}
} // namespace

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings, Color color) {
    Builder b(color, origin);
    roundSolid(b, radius, 0, segments, rings);
    return b.done("Sphere");
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments, Color color) {
    // Half the distance between the cap centres: height 2 with radius 0.5 gives 0.5. A height
    // below twice the radius gives 0, so the result is a sphere of that radius, taller than asked.
    float stretch = std::max(0.0f, height * 0.5f - radius);
    // The nearest point on the axis between the cap centres, so that normals lean up or down only
    // on the caps.
    Builder b(color, [stretch](const Vec3& p) { return Vec3(0, std::clamp(p.y, -stretch, stretch), 0); });
    int rings = std::max(2, segments / 2) | 1; // odd: the equator is a band, stretched into the body
    roundSolid(b, radius, stretch, segments, rings + 1);
    return b.done("Capsule");
}

std::shared_ptr<Mesh> torus(float majorRadius, float minorRadius, int segments, int sides, Color color) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    // The nearest point on the circle through the middle of the tube. The origin would turn the
    // faces around the hole the wrong way. A point on the axis has no nearest one, so a fixed
    // point is taken instead of dividing by zero.
    Builder b(color, [majorRadius](const Vec3& p) {
        Vec2 d(p.x, p.z);
        float len = glm::length(d);
        d = len > 1e-6f ? d / len * majorRadius : Vec2(majorRadius, 0);
        return Vec3(d.x, 0, d.y);
    });
    auto point = [&](int seg, int side) {
        float u = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
        float v = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides);
        float r = majorRadius + eng::pmath::cos(v) * minorRadius;
        return Vec3(eng::pmath::cos(u) * r, eng::pmath::sin(v) * minorRadius, eng::pmath::sin(u) * r);
    };
    for (int s = 0; s < segments; ++s)
        for (int t = 0; t < sides; ++t) {
            Vec3 a = point(s, t), c = point(s + 1, t), d = point(s + 1, t + 1), e = point(s, t + 1);
            b.tri(a, c, d);
            b.tri(a, d, e);
        }
    return b.done("Torus");
}

std::shared_ptr<Mesh> plane(const Vec2& size, int cellsX, int cellsZ, Color color) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    std::vector<float> xs, zs;
    for (int i = 0; i <= cellsX; ++i)
        xs.push_back(size.x * (static_cast<float>(i) / static_cast<float>(cellsX) - 0.5f));
    for (int j = 0; j <= cellsZ; ++j)
        zs.push_back(size.y * (static_cast<float>(j) / static_cast<float>(cellsZ) - 0.5f));
    auto mesh = grid(xs, zs, color);
    mesh->name = "Plane";
    return mesh;
}

std::shared_ptr<Mesh> grid(const std::vector<float>& xs, const std::vector<float>& zs, Color color) {
    // The inside point is one unit straight below, so every facet ends up facing +y.
    Builder b(color, [](const Vec3& p) { return p - Vec3(0, 1, 0); });
    // Without a single cell the mesh is returned named but empty.
    if (xs.size() < 2 || zs.size() < 2) return b.done("Grid");
    const int cellsX = static_cast<int>(xs.size()) - 1, cellsZ = static_cast<int>(zs.size()) - 1;
    auto uv = [&](int i, int j) {
        return Vec2(static_cast<float>(i) / static_cast<float>(cellsX),
                    static_cast<float>(j) / static_cast<float>(cellsZ));
    };
    auto point = [&](int i, int j) {
        return Vec3(xs[static_cast<std::size_t>(i)], 0, zs[static_cast<std::size_t>(j)]);
    };
    // Cells in strips a few cells wide, up one strip and down the next, so that any run of
    // triangles covers a compact patch: a large sea is drawn only where it is in view. Corners
    // carry the grid's uvs, so neighbouring cells share them.
    constexpr int kStrip = 8;
    for (int s0 = 0, strip = 0; s0 < cellsX; s0 += kStrip, ++strip)
        for (int r = 0; r < cellsZ; ++r) {
            // Odd strips run backwards, so each strip begins at the end where the last one
            // stopped. With 20 columns the strips start at 0, 8 and 16, the last only 4 wide. In a
            // full strip, the 128 triangles of a Mesh part cover 8 by 8 cells.
            int j = strip % 2 ? cellsZ - 1 - r : r;
            for (int i = s0; i < std::min(cellsX, s0 + kStrip); ++i) {
                Vec3 a = point(i, j), c = point(i + 1, j), d = point(i + 1, j + 1), e = point(i, j + 1);
                Vec2 ua = uv(i, j), uc = uv(i + 1, j), ud = uv(i + 1, j + 1), ue = uv(i, j + 1);
                // Cell (0, 0) is split from c to e, its neighbour (1, 0) from a to d.
                if ((i + j) % 2) { // alternate diagonals: facets without stripes
                    b.tri(a, c, d, ua, uc, ud);
                    b.tri(a, d, e, ua, ud, ue);
                } else {
                    b.tri(a, c, e, ua, uc, ue);
                    b.tri(c, d, e, uc, ud, ue);
                }
            }
        }
    // Each facet lit at the corner picked for it, as the sea's far rows are drawn.
    auto lineOf = [](const std::vector<float>& lines, float v) {
        return static_cast<std::uint32_t>(std::lower_bound(lines.begin(), lines.end(), v) - lines.begin());
    };
    std::vector<std::uint32_t>& idx = b.mesh->indices;
    // Vertex positions are copies of the line values, so the search finds each corner's exact
    // column and row as long as the lines ascend.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        std::uint32_t column[3], row[3];
        for (std::size_t c = 0; c < 3; ++c) {
            const Vec3& p = b.mesh->vertices[idx[t + c]].position;
            column[c] = lineOf(xs, p.x);
            row[c] = lineOf(zs, p.z);
        }
        turnToLitCorner(&idx[t], column, row);
    }
    // These must be the very floats the vertices were built from, because Mesh::gridCorners()
    // compares them with ==.
    b.mesh->gridColumns = xs;
    b.mesh->gridRows = zs;
    return b.done("Grid");
}

std::shared_ptr<Mesh> quad(const Vec2& size, Color color) {
    // A flat quad has no inside, so the winding written below decides which way it faces.
    Builder b(color);
    float x = size.x * 0.5f, y = size.y * 0.5f;
    // Normal towards -z: cross(b - a, c - a) must point at the viewer.
    b.tri({-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {0, 0}, {0, 1}, {1, 1});
    b.tri({-x, -y, 0}, {x, y, 0}, {x, -y, 0}, {0, 0}, {1, 1}, {1, 0});
    return b.done("Quad");
}

} // namespace eng::meshes
