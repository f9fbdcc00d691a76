#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/render/renderer.h"

namespace eng {

// Triangles with positions, normals, uvs and vertex colours. Shared by the renderers that show it.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Call after changing vertices or indices: recomputes the bounds and re-uploads before the next draw.
    void apply();
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; } // changes with every apply()
    // A large mesh (the sea) in parts: runs of triangles in index order, each with its bounds, so
    // that the parts out of view are never sent to the GPU. Empty for small meshes.
    struct Part {
        IndexRange range;
        Bounds bounds;
    };
    const std::vector<Part>& parts() const { return parts_; }
    static constexpr std::size_t kPartTriangles = 128;
    // Every vertex's colour.
    void setColor(const Color& c);
    // Appends another mesh moved by a matrix (normals rotated), e.g. to build a prop from parts.
    void append(const Mesh& other, const Mat4& m = Mat4(1.0f));

    // A grid of meshes::grid keeps its column (x) and row (z) lines, so that a large one (the
    // sea) can be drawn with its far rows merged. Appending other triangles forgets them.
    std::vector<float> gridColumns, gridRows;

    // What the GPU is given: the same triangles, in the same order, with identical corners shared
    // (a flat-shaded grid has one corner per point instead of six). The mesh keeps only this form
    // from then on: its vertices become the shared corners, so a drawn mesh holds one copy.
    // Changes made later, and apply()'d, are shared again before the next draw.
    const Mesh& shared();
    // The shared vertex at each crossing of the grid's lines, row by row; empty when the mesh is
    // not a whole grid on its lines.
    const std::vector<std::uint32_t>& gridCorners();
    GpuId gpuId();

private:
    Bounds bounds_;
    std::vector<Part> parts_;
    std::uint64_t sharedVersion_ = 0;
    std::vector<std::uint32_t> corners_;
    std::uint64_t cornersVersion_ = 0;
    std::uint64_t version_ = 1, uploaded_ = 0;
    GpuId gpu_ = 0;
    std::uint64_t backendGeneration_ = 0;
};

} // namespace eng
