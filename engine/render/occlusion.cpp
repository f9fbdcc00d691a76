#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/mesh.h"

namespace eng {

namespace {

constexpr float kNearest = 1e-3f; // a corner nearer than this (or behind the eye) is not placed
constexpr float kFar = std::numeric_limits<float>::infinity();

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The pixel a coordinate falls in, kept within a pixel of `count` so that a corner far off the
// screen does not overflow.
int pixelOf(float v, int count) {
    return static_cast<int>(std::clamp(std::floor(v), -1.0f, static_cast<float>(count)));
}

// The bits of pixels `from` to `to` (inclusive) that fall in the cell's row of pixels starting at `start`.
std::uint64_t bitsWithin(int from, int to, int start, int cell) {
    const int lo = std::max(from, start) - start, hi = std::min(to, start + cell - 1) - start;
    return (std::uint64_t{2} << hi) - (std::uint64_t{1} << lo);
}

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
        placed_[i] = c.w > kNearest
                         ? Vec3((c.x / c.w * 0.5f + 0.5f) * width_, (c.y / c.w * 0.5f + 0.5f) * height_, c.w)
                         : Vec3(0, 0, -1);
    }
    const int w = static_cast<int>(width_), h = static_cast<int>(height_);
    for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
        const Vec3 &pa = placed_[s.indices[t]], &pb = placed_[s.indices[t + 1]],
                   &pc = placed_[s.indices[t + 2]];
        if (pa.z < 0 || pb.z < 0 || pc.z < 0) continue;
        Vec2 p[3] = {Vec2(pa), Vec2(pb), Vec2(pc)};
        const float area = cross(p[1] - p[0], p[2] - p[0]);
        // Faces towards the camera wind clockwise on screen; the others are culled when drawn.
        if (area == 0 || (!doubleSided && area > 0)) continue;
        if (area < 0) std::swap(p[1], p[2]); // anticlockwise from here: inside, every edge has it on its left
        const int y0 = std::max(0, pixelOf(std::min({p[0].y, p[1].y, p[2].y}), h));
        const int y1 = std::min(h - 1, pixelOf(std::max({p[0].y, p[1].y, p[2].y}), h));
        const float farthest = std::max({pa.z, pb.z, pc.z});
        for (int y = y0; y <= y1; ++y) {
            // The run of pixel centres strictly inside on this row (one on an edge may be left to the
            // face beside it): each edge bounds it on one side.
            const float py = static_cast<float>(y) + 0.5f;
            float from = -1.0f, to = static_cast<float>(w);
            bool empty = false;
            for (int i = 0; i < 3; ++i) {
                const Vec2 o = p[i], d = p[(i + 1) % 3] - o;
                const float k = d.x * (py - o.y) + d.y * o.x; // inside where d.y * x < k
                if (d.y > 0)
                    to = std::min(to, k / d.y);
                else if (d.y < 0)
                    from = std::max(from, k / d.y);
                else
                    empty = empty || !(k > 0);
            }
            if (empty) continue;
            const int x0 = std::max(0, pixelOf(from - 0.5f, w) + 1);
            const int x1 = std::min(
                w - 1, static_cast<int>(std::ceil(std::clamp(to - 0.5f, -1.0f, static_cast<float>(w)))) - 1);
            if (x0 > x1) continue;
            const int row = (y % kCell) * kCell;
            for (int cx = x0 / kCell; cx <= x1 / kCell; ++cx) {
                Cell& cell = cells_[static_cast<std::size_t>((y / kCell) * cols_ + cx)];
                cell.closed |= bitsWithin(x0, x1, cx * kCell, kCell) << row;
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
    for (int cy = y0 / kCell; cy <= y1 / kCell; ++cy) {
        const int r0 = std::max(y0, cy * kCell) - cy * kCell,
                  r1 = std::min(y1, cy * kCell + kCell - 1) - cy * kCell;
        for (int cx = x0 / kCell; cx <= x1 / kCell; ++cx) {
            const std::uint64_t columns = bitsWithin(x0, x1, cx * kCell, kCell);
            std::uint64_t needed = 0;
            for (int r = r0; r <= r1; ++r)
                needed |= columns << (r * kCell);
            const Cell& cell = cells_[static_cast<std::size_t>(cy * cols_ + cx)];
            if ((cell.closed & needed) != needed || !(cell.depth < nearest)) return false;
        }
    }
    return true;
}

} // namespace eng
