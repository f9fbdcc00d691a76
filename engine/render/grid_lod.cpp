#include "engine/render/grid_lod.h"

#include <algorithm>
#include <cmath>

#include "engine/core/bounds.h"
#include "engine/core/portable_math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"

namespace eng {
namespace {

// Bands beyond this are as coarse as the one before.
constexpr int kMaxLevel = 12;

// The level of a line outside the even run.
constexpr int kOffRun = 31;

// How often a row line may be halved away: along the longest run of evenly spaced lines, the
// number of times its step from the start of the run divides by two (30 at its start). Lines
// outside the run are kOffRun.
std::vector<int> rowLevels(const std::vector<float>& rows, float* runGap = nullptr) {
    std::vector<int> level(rows.size(), kOffRun);
    auto gap = [&](std::size_t j) { return rows[j] - rows[j - 1]; };
    std::size_t best = 0, bestLen = 0;
    for (std::size_t j = 1; j < rows.size();) {
        std::size_t k = j + 1;
        while (k < rows.size() && std::fabs(gap(k) - gap(j)) <= gap(j) * 1e-3f)
            ++k;
        if (k - j > bestLen) best = j - 1, bestLen = k - j;
        j = k;
    }
    if (runGap) *runGap = bestLen ? gap(best + 1) : 0;
    if (bestLen) level[best] = 30;
    for (std::size_t n = 1; n <= bestLen; ++n) {
        int l = 0;
        while (l < 30 && (n >> l) % 2 == 0)
            ++l;
        level[best + n] = l;
    }
    return level;
}

} // namespace

void turnToLitCorner(std::uint32_t* tri, const std::uint32_t* column, const std::uint32_t* row) {
    std::uint32_t key[3];
    for (int c = 0; c < 3; ++c)
        key[c] = column[c] * 0x9E3779B1u + row[c] * 0x85EBCA77u;
    // Order-free: the hash of the three corners' keys sorted.
    std::uint32_t sorted[3] = {key[0], key[1], key[2]};
    std::sort(sorted, sorted + 3);
    std::uint32_t h = sorted[0];
    for (int c = 1; c < 3; ++c)
        h = (h ^ (sorted[c] + 0x7F4A7C15u + (h << 6) + (h >> 2))) * 0x2C1B3C6Du;
    h ^= h >> 15;
    std::uint32_t lit = sorted[h % 3];
    // Half a cell: its right-angle corner shares a column with one of the others and a row with
    // the other. Lit at the same corner of the diagonal, the cell's two halves would take one
    // colour and read as a pale or dark rectangle (large near the camera). So the cell's own
    // hash gives one half one diagonal corner and the other half its right-angle corner or the
    // other diagonal corner.
    for (int r = 0; r < 3; ++r) {
        const int a = (r + 1) % 3, b = (r + 2) % 3;
        const bool right =
            (column[r] == column[a] && row[r] == row[b]) || (column[r] == column[b] && row[r] == row[a]);
        if (!right || column[a] == column[b] || row[a] == row[b]) continue;
        const std::uint32_t lo = std::min(key[a], key[b]), hi = std::max(key[a], key[b]);
        std::uint32_t hc = (lo ^ (hi + 0x7F4A7C15u + (lo << 6) + (lo >> 2))) * 0x2C1B3C6Du;
        hc ^= hc >> 15;
        // The other half's right-angle corner: the first's column and the second's row swapped.
        const std::uint32_t other = column[r] == column[a] ? column[b] * 0x9E3779B1u + row[a] * 0x85EBCA77u
                                                           : column[a] * 0x9E3779B1u + row[b] * 0x85EBCA77u;
        const bool first = (key[r] < other) == ((hc & 1u) != 0);
        const std::uint32_t taken = (hc & 2u) != 0 ? lo : hi, left = taken == lo ? hi : lo;
        lit = first ? taken : (hc & 4u) != 0 ? key[r] : left;
        break;
    }
    const int at = key[0] == lit ? 0 : key[1] == lit ? 1 : 2;
    std::rotate(tri, tri + at + 1, tri + 3); // the lit corner last, the order around kept
}

bool gridLodTriangles(Mesh& mesh, const Vec3& eye, const Frustum& frustum, const Mat4& model, float lift,
                      float haze, std::vector<std::uint32_t>& out, const Vec3* dry, std::size_t dryCount) {
    const std::vector<std::uint32_t>& corner = mesh.gridCorners();
    if (corner.empty()) return false;
    const std::vector<float>& xs = mesh.gridColumns;
    const std::vector<float>& zs = mesh.gridRows;
    const std::size_t nx = xs.size();
    thread_local std::vector<int> levels;
    thread_local std::vector<float> levelsOf, columnsOf;
    thread_local float runGap = 0;
    // The columns of a row line at each level: those that may be halved away that often or more.
    thread_local std::vector<std::vector<std::uint32_t>> columnsAt;
    if (levelsOf != zs) { // one sea: worked out once
        levels = rowLevels(zs, &runGap);
        levelsOf = zs;
    }
    if (columnsOf != xs) {
        std::vector<int> columnLevel = rowLevels(xs);
        columnLevel.front() = columnLevel.back() = 30; // the sheet's sides stay where they are
        columnsAt.assign(kMaxLevel + 1, {});
        for (int l = 0; l <= kMaxLevel; ++l)
            for (std::size_t i = 0; i < nx; ++i)
                if (columnLevel[i] >= l)
                    columnsAt[static_cast<std::size_t>(l)].push_back(static_cast<std::uint32_t>(i));
        columnsOf = xs;
    }
    // The band a distance along the rows falls in: 0 near the eye, 1 to twice as far, then
    // kGridLodPace more each time it doubles. Faster than one: far facets are only a few pixels
    // wide, yet each costs the driver as much set-up as a near one.
    auto bandOf = [](float d) {
        if (d < kGridLodNear) return 0;
        const float doublings = pmath::log2(d / kGridLodNear);
        const float paced = doublings < 1 ? doublings : 1 + (doublings - 1) * kGridLodPace;
        return std::min(kMaxLevel, static_cast<int>(std::floor(paced)) + 1);
    };
    // The row lines drawn from here, each with the level of the columns along it (its band's, so
    // that the far facets stay about as wide as they are deep).
    thread_local std::vector<std::uint32_t> rows;
    thread_local std::vector<int> rowBand;
    rows.clear();
    rowBand.clear();
    for (std::size_t j = 0; j < zs.size(); ++j) {
        const float d = std::fabs(zs[j] - eye.z);
        const int want = bandOf(d);
        if (j != 0 && j + 1 != zs.size()) {
            // In the haze, with the line on its nearer side in it too.
            if (d > haze && std::fabs(zs[zs[j] > eye.z ? j - 1 : j + 1] - eye.z) > haze) continue;
            if (levels[j] < want) continue;
            // Off the run, where the sheet's cells grow towards the horizon, and in the far half
            // of the haze, a line only as far from the last one drawn as the run's lines are in
            // its band: closer, the rows there are slivers under a pixel tall, each set up and
            // shaded in whole blocks of pixels. Nearer, they stay: seen from high up, their facets
            // are in plain view. The first line in the haze stays, so that no facet reaches from
            // the clear into it.
            const bool farOff = levels[j] == kOffRun && d > haze * 0.5f && d <= haze;
            if (farOff && !rows.empty() && std::fabs(zs[j] - zs[rows.back()]) < std::ldexp(runGap, want))
                continue;
        }
        rows.push_back(static_cast<std::uint32_t>(j));
        rowBand.push_back(want);
    }
    auto at = [&](std::size_t i, std::uint32_t j) { return corner[j * nx + i]; };
    // A circle is round: a triangle whose corners are in it is in it whole.
    auto inDry = [&](std::size_t i, std::uint32_t j, const Vec3& c) {
        const float dx = xs[i] - c.x, dz = zs[j] - c.y;
        return dx * dx + dz * dz < c.z * c.z;
    };
    auto hidden = [&](std::size_t ia, std::uint32_t ja, std::size_t ib, std::uint32_t jb, std::size_t ic,
                      std::uint32_t jc) {
        for (std::size_t d = 0; d < dryCount; ++d)
            if (inDry(ia, ja, dry[d]) && inDry(ib, jb, dry[d]) && inDry(ic, jc, dry[d])) return true;
        return false;
    };
    // As meshes::grid lays them: alternate diagonals, each triangle wound to face up.
    auto tri = [&](std::size_t ia, std::uint32_t ja, std::size_t ib, std::uint32_t jb, std::size_t ic,
                   std::uint32_t jc) {
        if (dryCount && hidden(ia, ja, ib, jb, ic, jc)) return;
        const float abx = xs[ib] - xs[ia], abz = zs[jb] - zs[ja], acx = xs[ic] - xs[ia],
                    acz = zs[jc] - zs[ja];
        const bool down = abz * acx - abx * acz < 0; // the y of cross(b - a, c - a)
        std::uint32_t t[3] = {at(ia, ja), down ? at(ic, jc) : at(ib, jb), down ? at(ib, jb) : at(ic, jc)};
        const std::uint32_t column[3] = {static_cast<std::uint32_t>(ia),
                                         static_cast<std::uint32_t>(down ? ic : ib),
                                         static_cast<std::uint32_t>(down ? ib : ic)};
        const std::uint32_t row[3] = {ja, down ? jc : jb, down ? jb : jc};
        turnToLitCorner(t, column, row);
        out.insert(out.end(), t, t + 3);
    };
    // Blocks of a few cells each way, drawn only when in view.
    constexpr std::size_t kBlock = 8;
    const std::size_t cols = nx - 1, cells = rows.size() - 1;
    for (std::size_t r0 = 0; r0 < cells; r0 += kBlock) {
        const std::size_t r1 = std::min(cells, r0 + kBlock);
        const int coarsest = *std::max_element(rowBand.begin() + static_cast<std::ptrdiff_t>(r0),
                                               rowBand.begin() + static_cast<std::ptrdiff_t>(r1) + 1);
        const std::vector<std::uint32_t>& coarse = columnsAt[static_cast<std::size_t>(coarsest)];
        for (std::size_t c0 = 0; c0 < cols; c0 += kBlock) {
            const std::size_t c1 = std::min(cols, c0 + kBlock);
            // A wide cell starting in the block may reach past it, up to the next coarsest column.
            const std::size_t reach =
                *std::lower_bound(coarse.begin(), coarse.end(), static_cast<std::uint32_t>(c1));
            const Vec3 lo(xs[c0], -lift, zs[rows[r0]]), hi(xs[reach], lift, zs[rows[r1]]);
            if (!frustum.intersects(transformBounds(boundsFromMinMax(lo, hi), model))) continue;
            for (std::size_t r = r0; r < r1; ++r) {
                const std::uint32_t j = rows[r], k = rows[r + 1];
                // The cells between lines of different bands zip the finer line's columns to the
                // coarser one's, so that no corner sits on the middle of another's edge.
                const int wide = std::max(rowBand[r], rowBand[r + 1]),
                          fine = std::min(rowBand[r], rowBand[r + 1]);
                const std::uint32_t jf = rowBand[r] == fine ? j : k, jc = jf == j ? k : j;
                const std::vector<std::uint32_t>& span = columnsAt[static_cast<std::size_t>(wide)];
                const std::vector<std::uint32_t>& between = columnsAt[static_cast<std::size_t>(fine)];
                auto s = std::lower_bound(span.begin(), span.end(), static_cast<std::uint32_t>(c0));
                for (; s + 1 != span.end() && *s < c1; ++s) {
                    const std::size_t i = s[0], q = s[1];
                    auto f = std::lower_bound(between.begin(), between.end(), s[0]);
                    const auto m = static_cast<std::size_t>(std::upper_bound(f, between.end(), s[1]) - f) - 1;
                    if (m > 1) {
                        for (std::size_t t = 0; t < m; ++t)
                            tri(f[t], jf, f[t + 1], jf, t < m / 2 ? i : q, jc);
                        tri(f[m / 2], jf, q, jc, i, jc);
                    } else if ((static_cast<std::size_t>(s - span.begin()) + (j >> wide)) % 2) {
                        tri(i, j, q, j, q, k);
                        tri(i, j, q, k, i, k);
                    } else {
                        tri(i, j, q, j, i, k);
                        tri(q, j, q, k, i, k);
                    }
                }
            }
        }
    }
    return true;
}

} // namespace eng
