#pragma once
// Low-poly, flat-shaded meshes: every triangle has its own vertices with the face normal, so
// lighting shows the facets. All are centred on the origin unless said otherwise, in `color`.
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace eng::meshes {

std::shared_ptr<Mesh> box(const Vec3& size = Vec3(1), Color color = Color::white());
// A ramp: bottom face size.x by size.z, rising along +z to size.y at the far end.
std::shared_ptr<Mesh> wedge(const Vec3& size = Vec3(1), Color color = Color::white());
// Axis along y, from -height/2 to height/2.
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1, int sides = 12,
                               Color color = Color::white());
// Base at -height/2, tip at +height/2.
std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1, int sides = 12,
                           Color color = Color::white());
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 12, int rings = 8,
                             Color color = Color::white());
// Axis along y, total height including the caps.
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2, int segments = 12,
                              Color color = Color::white());
// A ring in the xz plane (a float ring): major radius to the tube's centre, minor radius of the tube.
std::shared_ptr<Mesh> torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 16,
                            int sides = 8, Color color = Color::white());
// A grid in the xz plane facing up, cellsX by cellsZ quads over size.x by size.y.
std::shared_ptr<Mesh> plane(const Vec2& size = Vec2(10), int cellsX = 10, int cellsZ = 10,
                            Color color = Color::white());
// A grid in the xz plane facing up through the given column and row lines (ascending, two or
// more each): cells of any widths, one sheet without seams.
std::shared_ptr<Mesh> grid(const std::vector<float>& xs, const std::vector<float>& zs,
                           Color color = Color::white());
// A quad in the xy plane facing -z (towards a default camera), uvs 0..1.
std::shared_ptr<Mesh> quad(const Vec2& size = Vec2(1), Color color = Color::white());

} // namespace eng::meshes
