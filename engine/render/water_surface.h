#pragma once
// The sea's surface as the player sees it: the water material moves each vertex of the sea's
// mesh up and down by a few travelling waves (in the vertex shader), and the surface between
// vertices is the mesh's flat facets. Things that float on it (a skier's skis) ask it here.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class MeshRenderer;

// Height and slope (d/dx, d/dz) of the waves at world point p at wave time t, for a unit wave
// height: the same sum the water shader takes (keep the two alike).
Vec3 seaWave(Vec2 p, float t, float waveLength);
class Material;
// How much of the swell reaches p: the corner's own share (its colour's alpha), less in the
// material's calm circles, as the shader takes it.
float seaSwell(const Material& sea, Vec2 p, float vertexSwell);

class WaterSurface {
public:
    // The world height of the drawn sea over world (x, z) at game time `time`; none when the
    // point lies outside the sea's mesh or the renderer has no water material.
    std::optional<float> heightAt(const MeshRenderer& sea, Vec2 xz, double time);

private:
    // Triangles of the mesh bucketed by a grid over its local x and z, built once per mesh.
    struct Index {
        const void* mesh = nullptr;
        std::size_t triangles = 0;
        Vec2 min{0, 0};
        float cell = 1;
        int nx = 0, nz = 0;
        // The triangles over each cell, cell after cell: those of cell k are
        // cellTriangles[first[k] .. first[k + 1]).
        std::vector<std::uint32_t> first, cellTriangles;
        // A cell holding many triangles (the fine sea near the course) is split again into
        // kSplit x kSplit parts, each with the cell's triangles over it in the same order:
        // part p of such a cell lists partTriangles[partFirst[split[k] + p] .. partFirst[.. + 1]).
        static constexpr int kSplit = 8;
        static constexpr std::uint32_t kWhole = ~std::uint32_t{0};
        std::vector<std::uint32_t> split, partFirst, partTriangles;
        // Each triangle's box over local x and z, grown by a margin, as of a mesh version: a
        // point outside it cannot pass the test in world space, which then need not be made.
        // Held in steps of `boxStep` from `min`, rounded outwards: a little larger, in half the room.
        std::uint64_t boxesVersion = 0;
        float boxStep = 1;
        std::vector<std::array<std::uint16_t, 4>> boxes; // min x, min z, max x, max z
    };
    void build(const MeshRenderer& sea);
    void buildBoxes(const MeshRenderer& sea);
    Index index_;
    // The vertices already placed and lifted at the moment the key names: the skier's feet ask
    // for points a hand apart several times a frame, mostly over the same few vertices.
    struct Lifted {
        std::uint32_t vertex;
        float level; // its height in the world with the waves
    };
    struct LiftKey {
        const void* mesh = nullptr;
        std::uint64_t version = 0;
        Mat4 toWorld{0.0f};
        float t = 0, waveLength = 0, waveHeight = 0;
        std::size_t calmCount = 0;
        std::array<Vec4, 8> calm{}; // Material::kCalmZones
        bool operator==(const LiftKey&) const = default;
    };
    LiftKey liftKey_;
    std::vector<Lifted> lifted_;
};

} // namespace eng
