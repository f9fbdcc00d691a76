#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace eng {

class Mesh;

// What the nearest solid things hide from a perspective camera. Their faces are laid over the
// viewport pixel by pixel, as the GPU covers pixels: one whose centre lies strictly inside a face
// is closed. The viewport is cut into cells of 8 x 8 pixels, each of which keeps the farthest
// depth of the faces that closed any of its pixels. A box that lies behind every pixel its
// picture spans cannot show, and need not be drawn. It only ever errs towards drawing.
class OcclusionGrid {
public:
    static constexpr int kCell = 8; // pixels to a cell's side: one bit each in its mask

    void begin(const Mat4& viewProj, int width, int height);
    // A solid surface drawn with `model`: its faces towards the camera (every face if
    // `doubleSided`) close the cells they cover whole.
    void addOccluder(Mesh& mesh, const Mat4& model, bool doubleSided);
    bool hides(const Bounds& worldBox) const;
    bool empty() const { return !any_; }

private:
    Mat4 viewProj_{1.0f};
    float width_ = 0, height_ = 0;
    int cols_ = 0, rows_ = 0; // cells
    bool any_ = false;
    struct Cell {
        std::uint64_t closed = 0; // a bit per pixel, row by row
        float depth = 0;          // the farthest of the faces that closed them
    };
    std::vector<Cell> cells_;
    std::vector<Vec3> placed_; // an occluder's corners: viewport pixels from the bottom-left, depth
};

} // namespace eng
