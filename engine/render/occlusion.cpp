#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/mesh.h"

namespace eng {

namespace {

constexpr float kNearest = 1e-3f; // a corner nearer than this (or behind the eye) is not placed
constexpr float kFar = std::numeric_limits<float>::infinity();

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The pixel a coordinate falls in, kept within a pixel of `count` so that a corner far off the
// screen does not overflow.
int pixelOf(float v, int count) { return static_cast<int>(std::clamp(std::floor(v), -1.0f, static_cast<float>(count))); }

} // namespace

void OcclusionGrid::begin(const Mat4& viewProj, int width, int height) {
    viewProj_ = viewProj;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    cols_ = (width + kCell - 1) / kCell;
    rows_ = (height + kCell - 1) / kCell;
    cells_.assign(static_cast<std::size_t>(cols_ * rows_), Cell{});
    any_ = false;
}

void OcclusionGrid::addOccluder(Mesh& mesh, const Mat4& model, bool doubleSided) {
    const Mesh& s = mesh.shared();
    const Mat4 toClip = viewProj_ * model;
    placed_.resize(s.vertices.size());
    for (std::size_t i = 0; i < s.vertices.size(); ++i) {
        const Vec4 c = toClip * Vec4(s.vertices[i].position, 1.0f);
        placed_[i] = c.w > kNearest ? Vec3((c.x / c.w * 0.5f + 0.5f) * width_, (c.y / c.w * 0.5f + 0.5f) * height_, c.w)
                                    : Vec3(0, 0, -1);
    }
    const int w = static_cast<int>(width_), h = static_cast<int>(height_);
    for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
        const Vec3 &pa = placed_[s.indices[t]], &pb = placed_[s.indices[t + 1]], &pc = placed_[s.indices[t + 2]];
        if (pa.z < 0 || pb.z < 0 || pc.z < 0) continue;
        Vec2 a(pa), b(pb), c(pc);
        const float area = cross(b - a, c - a);
        // Faces towards the camera wind clockwise on screen; the others are culled when drawn.
        if (area == 0 || (!doubleSided && area > 0)) continue;
        if (area < 0) std::swap(b, c); // anticlockwise from here: inside, every edge has it on its left
        // The pixels whose centres may lie inside.
        const int x0 = std::max(0, pixelOf(std::min({a.x, b.x, c.x}), w)), x1 = std::min(w - 1, pixelOf(std::max({a.x, b.x, c.x}), w));
        const int y0 = std::max(0, pixelOf(std::min({a.y, b.y, c.y}), h)), y1 = std::min(h - 1, pixelOf(std::max({a.y, b.y, c.y}), h));
        if (x0 > x1 || y0 > y1) continue;
        const float farthest = std::max({pa.z, pb.z, pc.z});
        const Vec2 e[3][2] = {{a, b - a}, {b, c - b}, {c, a - c}};
        for (int y = y0; y <= y1; ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p(static_cast<float>(x) + 0.5f, py);
                // Strictly inside: a centre on an edge may be left to the face beside it.
                if (!(cross(e[0][1], p - e[0][0]) > 0 && cross(e[1][1], p - e[1][0]) > 0 && cross(e[2][1], p - e[2][0]) > 0)) continue;
                Cell& cell = cells_[static_cast<std::size_t>((y / kCell) * cols_ + x / kCell)];
                cell.closed |= std::uint64_t{1} << ((y % kCell) * kCell + x % kCell);
                cell.depth = std::max(cell.depth, farthest);
                any_ = true;
            }
        }
    }
}

bool OcclusionGrid::hides(const Bounds& box) const {
    if (!any_) return false;
    Vec2 lo(kFar), hi(-kFar);
    float nearest = kFar;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = box.center + box.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec4 c = viewProj_ * Vec4(corner, 1.0f);
        if (!(c.w > kNearest)) return false;
        const Vec2 p((c.x / c.w * 0.5f + 0.5f) * width_, (c.y / c.w * 0.5f + 0.5f) * height_);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        nearest = std::min(nearest, c.w);
    }
    // Every pixel whose centre may fall in the box's picture, with half a pixel to spare.
    const int w = static_cast<int>(width_), h = static_cast<int>(height_);
    const int x0 = std::max(0, pixelOf(lo.x - 0.5f, w)), x1 = std::min(w - 1, pixelOf(hi.x + 0.5f, w));
    const int y0 = std::max(0, pixelOf(lo.y - 0.5f, h)), y1 = std::min(h - 1, pixelOf(hi.y + 0.5f, h));
    if (x0 > x1 || y0 > y1) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Cell& cell = cells_[static_cast<std::size_t>((y / kCell) * cols_ + x / kCell)];
            if (!(cell.closed >> ((y % kCell) * kCell + x % kCell) & 1u) || !(cell.depth < nearest)) return false;
        }
    return true;
}

} // namespace eng
