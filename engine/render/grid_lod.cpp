#include "engine/render/grid_lod.h"

#include <algorithm>
#include <cmath>

#include "engine/core/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"

namespace eng {
namespace {

// How often a row line may be halved away: along the longest run of evenly spaced lines, the
// number of times its step from the start of the run divides by two. Lines outside the run are
// always drawn.
std::vector<int> rowLevels(const std::vector<float>& rows) {
    std::vector<int> level(rows.size(), 30);
    auto gap = [&](std::size_t j) { return rows[j] - rows[j - 1]; };
    std::size_t best = 0, bestLen = 0;
    for (std::size_t j = 1; j < rows.size();) {
        std::size_t k = j + 1;
        while (k < rows.size() && std::fabs(gap(k) - gap(j)) <= gap(j) * 1e-3f) ++k;
        if (k - j > bestLen) best = j - 1, bestLen = k - j;
        j = k;
    }
    for (std::size_t n = 1; n <= bestLen; ++n) {
        int l = 0;
        while (l < 30 && (n >> l) % 2 == 0) ++l;
        level[best + n] = l;
    }
    return level;
}

} // namespace

bool gridLodTriangles(Mesh& mesh, const Vec3& eye, const Frustum& frustum, const Mat4& model, float lift, float haze,
                      std::vector<std::uint32_t>& out) {
    const std::vector<std::uint32_t>& corner = mesh.gridCorners();
    if (corner.empty()) return false;
    const std::vector<float>& xs = mesh.gridColumns;
    const std::vector<float>& zs = mesh.gridRows;
    thread_local std::vector<int> levels;
    thread_local std::vector<float> levelsOf;
    if (levelsOf != zs) { // one sea: worked out once
        levels = rowLevels(zs);
        levelsOf = zs;
    }
    // The row lines drawn from here.
    thread_local std::vector<std::uint32_t> rows;
    rows.clear();
    for (std::size_t j = 0; j < zs.size(); ++j) {
        if (j == 0 || j + 1 == zs.size()) {
            rows.push_back(static_cast<std::uint32_t>(j));
            continue;
        }
        const float d = std::fabs(zs[j] - eye.z);
        // In the haze, with the line on its nearer side in it too.
        if (d > haze && std::fabs(zs[zs[j] > eye.z ? j - 1 : j + 1] - eye.z) > haze) continue;
        const int want = d < kGridLodNear ? 0 : static_cast<int>(std::floor(std::log2(d / kGridLodNear))) + 1;
        if (levels[j] >= want) rows.push_back(static_cast<std::uint32_t>(j));
    }
    const std::size_t nx = xs.size();
    auto at = [&](std::size_t i, std::uint32_t j) { return corner[j * nx + i]; };
    // As meshes::grid lays them: alternate diagonals, each triangle wound to face up.
    auto tri = [&](std::size_t ia, std::uint32_t ja, std::size_t ib, std::uint32_t jb, std::size_t ic, std::uint32_t jc) {
        const float abx = xs[ib] - xs[ia], abz = zs[jb] - zs[ja], acx = xs[ic] - xs[ia], acz = zs[jc] - zs[ja];
        const bool down = abz * acx - abx * acz < 0; // the y of cross(b - a, c - a)
        out.push_back(at(ia, ja));
        out.push_back(down ? at(ic, jc) : at(ib, jb));
        out.push_back(down ? at(ib, jb) : at(ic, jc));
    };
    // Blocks of a few cells each way, drawn only when in view.
    constexpr std::size_t kBlock = 8;
    const std::size_t cols = nx - 1, cells = rows.size() - 1;
    for (std::size_t c0 = 0; c0 < cols; c0 += kBlock) {
        const std::size_t c1 = std::min(cols, c0 + kBlock);
        for (std::size_t r0 = 0; r0 < cells; r0 += kBlock) {
            const std::size_t r1 = std::min(cells, r0 + kBlock);
            const Vec3 lo(xs[c0], -lift, zs[rows[r0]]), hi(xs[c1], lift, zs[rows[r1]]);
            if (!frustum.intersects(transformBounds(boundsFromMinMax(lo, hi), model))) continue;
            for (std::size_t r = r0; r < r1; ++r) {
                const std::uint32_t j = rows[r], k = rows[r + 1];
                for (std::size_t i = c0; i < c1; ++i) {
                    if ((i + j) % 2) {
                        tri(i, j, i + 1, j, i + 1, k);
                        tri(i, j, i + 1, k, i, k);
                    } else {
                        tri(i, j, i + 1, j, i, k);
                        tri(i + 1, j, i + 1, k, i, k);
                    }
                }
            }
        }
    }
    return true;
}

} // namespace eng
