/*
 * Keeps what is derived from a mesh's vertex and index arrays (bounds, parts, welded corners, GPU
 * copy) in step with them through one counter. apply() and setColor() raise version_, while
 * shared(), gridCorners() and gpuId() each remember the version they last worked from and redo
 * their work only when it differs. Edits made straight to the public arrays therefore go unnoticed
 * until apply(). gpuId() does the upload, welding through shared() first when the backend draws
 * pixels. Welding replaces both arrays, so vertex numbers noted earlier no longer hold afterwards.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cstring>

#include "engine/render/render_system.h"

namespace eng {
namespace {

// Corners match by their raw bytes, so two that differ in any bit stay apart, even 0.0 and -0.0.
// The corners kept stand in order of first appearance, and the triangles keep their order.
void weld(const std::vector<Vertex>& in, const std::vector<std::uint32_t>& inIdx, std::vector<Vertex>& out,
          std::vector<std::uint32_t>& outIdx) {
    static_assert(sizeof(Vertex) == 36, "no padding: corners compare bytewise");
    auto hash = [](const Vertex& v) {
        std::uint32_t w[sizeof(Vertex) / 4];
        std::memcpy(w, &v, sizeof w);
        std::uint64_t h = 1469598103934665603ull;
        for (auto x : w)
            h = (h ^ x) * 1099511628211ull;
        return h ^ (h >> 29);
    };
    // An open table of indices into `out`, at most half full: no allocation per corner.
    constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
    std::size_t slots = 16;
    // A power of two lets `& (slots - 1)` stand for the remainder: 100 corners ask for 200 slots
    // and get 256. The free half also makes sure that every probe below ends.
    while (slots < in.size() * 2)
        slots <<= 1;
    std::vector<std::uint32_t> table(slots, kEmpty);
    std::vector<std::uint32_t> remap(in.size());
    out.clear();
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        std::size_t at = hash(in[i]) & (slots - 1);
        while (table[at] != kEmpty && std::memcmp(&out[table[at]], &in[i], sizeof(Vertex)) != 0)
            at = (at + 1) & (slots - 1);
        if (table[at] == kEmpty) {
            table[at] = static_cast<std::uint32_t>(out.size());
            out.push_back(in[i]);
        }
        remap[i] = table[at];
    }
    out.shrink_to_fit(); // kept as long as the mesh: no room left over
    outIdx.resize(inIdx.size());
    outIdx.shrink_to_fit();
    // An index past the last vertex becomes 0 instead of reading beyond `remap`.
    for (std::size_t i = 0; i < inIdx.size(); ++i)
        outIdx[i] = inIdx[i] < remap.size() ? remap[inIdx[i]] : 0;
}

} // namespace

// An id means something only to the backend generation that gave it out, so a mesh that outlives
// its render system, or meets a newer one, leaves the id alone.
Mesh::~Mesh() {
    if (RenderSystem* rs = RenderSystem::live(); gpu_ && rs && rs->generation() == backendGeneration_)
        rs->backend().destroyMesh(gpu_);
}

void Mesh::apply() {
    if (vertices.empty()) {
        bounds_ = Bounds();
    } else {
        Vec3 mn = vertices[0].position, mx = mn;
        for (const auto& v : vertices) {
            mn = glm::min(mn, v.position);
            mx = glm::max(mx, v.position);
        }
        bounds_ = boundsFromMinMax(mn, mx);
    }
    parts_.clear();
    std::size_t triangles = indices.size() / 3;
    // Parts begin at 2048 triangles. Their ranges count indices, not triangles: the second part
    // starts at index 384 and spans 384. With 2100 triangles, a seventeenth part holds the last
    // 52.
    if (triangles >= 16 * kPartTriangles) {
        for (std::size_t t = 0; t < triangles; t += kPartTriangles) {
            std::size_t end = std::min(triangles, t + kPartTriangles);
            Vec3 mn(1e30f), mx(-1e30f);
            for (std::size_t i = t * 3; i < end * 3; ++i) {
                if (indices[i] >= vertices.size()) continue;
                mn = glm::min(mn, vertices[indices[i]].position);
                mx = glm::max(mx, vertices[indices[i]].position);
            }
            parts_.push_back({{static_cast<std::uint32_t>(t * 3), static_cast<std::uint32_t>((end - t) * 3)},
                              boundsFromMinMax(mn, mx)});
        }
    }
    ++version_;
}

void Mesh::setColor(const Color& c) {
    std::uint32_t p = packColor(c);
    for (auto& v : vertices)
        v.rgba = p;
    // Positions are untouched, so bounds and parts still hold; only the upload has to be renewed.
    ++version_;
}

void Mesh::append(const Mesh& other, const Mat4& m) {
    // Taken before anything is added: with 24 vertices already here, the other mesh's index 5
    // becomes 29.
    auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals square to their faces under uneven scaling, which the
    // plain matrix would not.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vertex v : other.vertices) {
        v.position = Vec3(m * Vec4(v.position, 1.0f));
        v.normal = glm::normalize(nm * v.normal);
        vertices.push_back(v);
    }
    for (auto i : other.indices)
        indices.push_back(base + i);
    gridColumns.clear();
    gridRows.clear();
    apply();
}

const Mesh& Mesh::shared() {
    if (sharedVersion_ != version_) {
        // Neither the triangles nor their bounds change: what was uploaded stays valid.
        std::vector<Vertex> v;
        std::vector<std::uint32_t> i;
        weld(vertices, indices, v, i);
        vertices.swap(v);
        indices.swap(i);
        sharedVersion_ = version_;
    }
    return *this;
}

const std::vector<std::uint32_t>& Mesh::gridCorners() {
    if (cornersVersion_ == version_) return corners_;
    // Marked before the checks, so a mesh that fails one is remembered as empty and not searched
    // again until its version changes.
    cornersVersion_ = version_;
    corners_.clear();
    const std::size_t nx = gridColumns.size(), nz = gridRows.size();
    if (nx < 2 || nz < 2) return corners_;
    const Mesh& s = shared();
    constexpr std::uint32_t kNone = ~std::uint32_t{0};
    std::vector<std::uint32_t> at(nx * nz, kNone);
    auto lineOf = [](const std::vector<float>& lines, float v) {
        auto it = std::lower_bound(lines.begin(), lines.end(), v);
        return it != lines.end() && *it == v ? static_cast<std::size_t>(it - lines.begin()) : lines.size();
    };
    for (std::size_t k = 0; k < s.vertices.size(); ++k) {
        const Vec3& p = s.vertices[k].position;
        const std::size_t i = lineOf(gridColumns, p.x), j = lineOf(gridRows, p.z);
        if (i == nx || j == nz || p.y != 0.0f) return corners_; // moved off its lines
        // With 10 columns, column 3 of row 2 is entry 23. Where several corners share a crossing
        // but differ in normal or uv, the lowest index wins.
        if (at[j * nx + i] == kNone) at[j * nx + i] = static_cast<std::uint32_t>(k);
    }
    if (std::find(at.begin(), at.end(), kNone) != at.end()) return corners_;
    corners_ = std::move(at);
    return corners_;
}

GpuId Mesh::gpuId() {
    RenderSystem* rs = RenderSystem::live();
    if (!rs || indices.empty()) return 0;
    RenderBackend& b = rs->backend();
    if (backendGeneration_ != rs->generation()) {
        // Forgotten, not destroyed: the id came from another backend generation. This has to
        // precede the check for an outdated upload, which would hand the old id to the new
        // backend.
        gpu_ = 0;
        backendGeneration_ = rs->generation();
    }
    if (gpu_ && uploaded_ != version_) {
        b.destroyMesh(gpu_);
        gpu_ = 0;
    }
    if (!gpu_) {
        if (!b.drawsPixels()) { // nothing to weld for a backend that only counts
            if (uploaded_ == 0) {
                // Built once and kept: give back the room left over from growing (a mesh that
                // changes later keeps what it grows to). Sharing the corners leaves none.
                vertices.shrink_to_fit();
                indices.shrink_to_fit();
            }
            gpu_ = b.createMesh(nullptr, 0, nullptr, 0);
        } else {
            const Mesh& s = shared();
            gpu_ = b.createMesh(s.vertices.data(), s.vertices.size(), s.indices.data(), s.indices.size());
        }
        // Versions start at 1, so an uploaded_ of 0 means that nothing has been uploaded yet.
        uploaded_ = version_;
    }
    return gpu_;
}

} // namespace eng
