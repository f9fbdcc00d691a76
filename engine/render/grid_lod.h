#pragma once
// A large grid (the sea) drawn with its far rows merged. Near the camera every row line of the
// grid is drawn; further out, along its evenly spaced run, only every second line, then every
// fourth, and so on, so that the facets keep about their size on screen and the far sea costs
// few vertices. The columns along a far line thin out the same way. A line comes and goes only
// where its distance crosses a band, so the far facets hold still while the camera moves; the
// cells between two bands zip the finer line's columns to the coarser one's, so no crack opens.
// Near the camera the triangles are exactly the mesh's own. Lines off the even run (cells growing
// towards the horizon) are thinned the same way in the far half of the haze.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Mesh;
struct Frustum;

// Within this distance (along the rows) of the camera every row line is drawn; the band of
// every second line reaches twice as far; beyond that each halving of the lines reaches
// 2^(1 / kGridLodPace) times as far as the one before.
inline constexpr float kGridLodNear = 32.0f;
inline constexpr float kGridLodPace = 1.5f;

// A facet of a grid is lit at its last corner. Which of its three that is, is picked from the
// corners' grid lines (column, row) by a hash, the same whatever order they are listed in: lit
// always at the same side, every facet beside a grid line would be lit one cell away from its
// neighbour across it, and the lines would show as seams (the one the camera looks along as a
// straight line down the screen). Turns the triangle (a, b, c) (keeping its winding) so that
// corner comes last.
void turnToLitCorner(std::uint32_t* tri, const std::uint32_t* column, const std::uint32_t* row);

// Appends the triangles (indices into mesh.shared().vertices) of the grid's cells in view from
// `eye` (in the mesh's own space; the mesh sits at `model`, its surface up to `lift` above or
// below its plane). Beyond `haze` (along the rows) the surface is all haze colour, and the rows
// there are merged into one. A triangle wholly inside one of the `dryCount` circles (x, z,
// radius, in the mesh's own space) is hidden under what stands there and is left out. False
// when the mesh is not a whole grid: nothing is appended.
bool gridLodTriangles(Mesh& mesh, const Vec3& eye, const Frustum& frustum, const Mat4& model, float lift,
                      float haze, std::vector<std::uint32_t>& out, const Vec3* dry = nullptr,
                      std::size_t dryCount = 0);

} // namespace eng
