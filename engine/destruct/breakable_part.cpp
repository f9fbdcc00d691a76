#include "engine/destruct/breakable_part.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/context.h"
#include "engine/core/random.h"
#include "engine/destruct/debris_chunk.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace eng {
namespace {

// One region of the broken mesh: which triangles fell into it, and where they lie in the world.
struct Region {
    int triangles = 0;
    Vec3 centroidSum{0, 0, 0};
    // Starts inside out, so the first corner tested becomes both the low and the high bound.
    Vec3 lo{kBig, kBig, kBig}, hi{-kBig, -kBig, -kBig};
    Vec4 colorSum{0, 0, 0, 0};
    static constexpr float kBig = 1e30f;
};

// The same pieces every run for the same part in the same place, without touching the
// game's own random sequence.
std::uint32_t seedFor(const Vec3& p) {
    std::uint32_t h = 2166136261u;
    for (int i = 0; i < 3; ++i) {
        std::uint32_t bits;
        float f = p[i];
        // Hashes the exact bits of each coordinate, so even a tiny shift of the part changes the
        // seed.
        std::memcpy(&bits, &f, 4);
        h = (h ^ bits) * 16777619u;
    }
    return h;
}

} // namespace

void BreakablePart::applyDamage(float amount) {
    // Written as !(amount > 0) because comparisons with NaN are false: amount <= 0 would let NaN
    // into damage_, and the part could then never break.
    if (broken_ || !(amount > 0)) return;
    damage_ += amount;
    if (damage_ >= hitPoints_) breakApart();
}

void BreakablePart::breakApart() {
    broken_ = true;
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) return;
    renderer->setEnabled(false);
    const std::shared_ptr<Mesh>& mesh = renderer->mesh();
    if (!mesh || mesh->triangleCount() == 0) return;

    // Split the triangles by the octant of the mesh they lie in, seen from its centre.
    Mat4 world = transform().localToWorld();
    Vec3 centre = mesh->bounds().center;
    std::array<Region, 8> regions;
    const auto& v = mesh->vertices;
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        std::array<const Vertex*, 3> tri{};
        bool ok = true;
        for (std::size_t k = 0; k < 3; ++k) {
            std::uint32_t idx = mesh->indices[t + k];
            if (idx >= v.size())
                ok = false;
            else
                tri[k] = &v[idx];
        }
        if (!ok) continue;
        Vec3 c = (tri[0]->position + tri[1]->position + tri[2]->position) / 3.0f;
        Region& r = regions[(c.x > centre.x ? 1 : 0) | (c.y > centre.y ? 2 : 0) | (c.z > centre.z ? 4 : 0)];
        ++r.triangles;
        r.centroidSum += Vec3(world * Vec4(c, 1));
        for (auto* vx : tri) {
            Vec3 wp(world * Vec4(vx->position, 1));
            r.lo = glm::min(r.lo, wp);
            r.hi = glm::max(r.hi, wp);
            r.colorSum += unpackColor(vx->rgba).vec();
        }
    }
    std::sort(regions.begin(), regions.end(), [](auto& a, auto& b) { return a.triangles > b.triangles; });

    Vec3 origin(world * Vec4(centre, 1));
    Random rng(seedFor(origin));
    Quat rotation = transform().rotation();
    for (int i = 0; i < maxChunks_ && regions[static_cast<std::size_t>(i)].triangles > 0; ++i) {
        const Region& r = regions[static_cast<std::size_t>(i)];
        Vec3 at = r.centroidSum / static_cast<float>(r.triangles);
        Vec4 col = r.colorSum / static_cast<float>(r.triangles * 3);
        Vec3 size = glm::max((r.hi - r.lo) * 0.6f, Vec3(0.05f));
        GameObject* chunk = scene().createObject(gameObject().name() + "_Chunk");
        chunk->setLayer(gameObject().layer());
        chunk->transform().setPosition(at);
        chunk->transform().setRotation(rotation);
        chunk->addComponent<MeshRenderer>(meshes::box(size, Color(col.r, col.g, col.b, col.a)),
                                          renderer->material());
        auto* d = chunk->addComponent<DebrisChunk>();
        Vec3 out = at - origin;
        out.y = 0;
        // Each draw a statement of its own: the order of a call's arguments is the compiler's
        // choice, and GCC's and clang's differ. The order here is the one GCC has always taken.
        if (sqrMagnitude(out) < 1e-8f) {
            const float z = rng.range(-1.0f, 1.0f), x = rng.range(-1.0f, 1.0f);
            out = Vec3(x, 0, z);
        }
        if (sqrMagnitude(out) > 0) out = glm::normalize(out);
        const float lift = rng.range(2.5f, 4.5f), speed = rng.range(1.5f, 3.5f);
        d->velocity = out * speed + Vec3(0, lift, 0);
        const float spinZ = rng.range(-360.0f, 360.0f), spinY = rng.range(-360.0f, 360.0f),
                    spinX = rng.range(-360.0f, 360.0f);
        d->spin = Vec3(spinX, spinY, spinZ);
    }
}

} // namespace eng
