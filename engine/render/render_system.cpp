#include "engine/render/render_system.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/core/context.h"
#include "engine/core/portable_math.h"
#include "engine/core/sight.h"
#include "engine/render/font.h"
#include "engine/render/grid_lod.h"
#include "engine/render/gui.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/occlusion.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"

namespace eng {
namespace {

std::atomic<std::uint64_t> g_generation{1};

// A mesh whose bounding sphere's radius would be under this many pixels is not drawn.
constexpr float kSubPixel = 0.6f;
// What may hide what is behind it: nearer than this, larger than this many pixels across its
// half, and no more triangles in all than this (each is placed on the CPU every frame).
constexpr float kOccluderReach = 40.0f, kOccluderPixels = 12.0f;
constexpr std::size_t kOccluderTriangles = 4096;
// Frames drawn without looking for hidden things after a look that found fewer than this many;
// each such look in a row doubles the wait, up to the longest.
constexpr int kOcclusionRest = 30, kOcclusionRestLongest = 240;
constexpr std::size_t kHiddenWorthLooking = 8;

// Whether a box at this distance ahead would stand under `pixels` pixels in radius on the screen.
// Through an orthographic camera size does not shrink with distance.
bool underPixels(const Bounds& bb, float distance, float pixelsAtOne, bool orthographic, float pixels) {
    if (orthographic) distance = 1.0f;
    return distance > 0 && glm::length(bb.extents) * pixelsAtOne < pixels * distance;
}

// Far props that would cover less than a pixel (the course's end from its start) cost their
// triangles and show nothing.
bool subPixel(const Bounds& bb, float distance, float pixelsAtOne, bool orthographic) {
    return underPixels(bb, distance, pixelsAtOne, orthographic, kSubPixel);
}

// The mesh a renderer draws at this distance: its far one while it stands small on the screen.
Mesh* meshAt(const MeshRenderer& mr, const Bounds& bb, float distance, float pixelsAtOne, bool orthographic) {
    const bool far = mr.farMesh && underPixels(bb, distance, pixelsAtOne, orthographic, mr.farBelowPixels);
    return far ? mr.farMesh.get() : mr.mesh().get();
}

enum class Kind : std::uint8_t { Mesh, Sprite, Text, Line, Trail, Particles, Other };

Kind kindOf(Renderer* r) {
    if (dynamic_cast<MeshRenderer*>(r)) return Kind::Mesh;
    if (dynamic_cast<SpriteRenderer*>(r)) return Kind::Sprite;
    if (dynamic_cast<TextMesh*>(r)) return Kind::Text;
    if (dynamic_cast<LineRenderer*>(r)) return Kind::Line;
    if (dynamic_cast<TrailRenderer*>(r)) return Kind::Trail;
    if (dynamic_cast<ParticleSystem*>(r)) return Kind::Particles;
    return Kind::Other;
}

DrawState stateOf(const Material& m, const RenderSettings& rs) {
    DrawState s;
    s.shader = m.kind == MaterialKind::Lit     ? ShaderKind::Lit
               : m.kind == MaterialKind::Unlit ? ShaderKind::Unlit
                                               : ShaderKind::Water;
    s.blend = m.transparent ? BlendMode::Alpha : BlendMode::Opaque;
    s.depthWrite = !m.transparent;
    s.cullBack = !m.doubleSided;
    s.fog = m.fog && rs.fog;
    s.color = m.color;
    s.texture = m.texture ? m.texture->gpuId() : 0;
    if (m.kind == MaterialKind::Water) {
        s.params = Vec4(m.waveHeight, std::max(0.01f, m.waveLength), m.waveSpeed, m.foam);
        s.color2 = m.deepColor;
        s.calm = m.calm.data();
        s.calmCount = std::min(m.calmCount, Material::kCalmZones);
    }
    return s;
}

// A colour as seen through a veil.
Color veiled(const Color& c, const Color& veil) {
    const Color v = lerp(c, veil, veil.a);
    return {v.r, v.g, v.b, c.a};
}

DrawState blended(bool fog, GpuId tex, bool additive = false) {
    DrawState s;
    s.shader = ShaderKind::Unlit;
    s.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    s.depthWrite = false;
    s.cullBack = false;
    s.fog = fog;
    s.texture = tex;
    return s;
}

} // namespace

struct RenderSystem::Impl {
    struct Entry {
        Ref<Component> ref;
        Renderer* raw;
        Kind kind;
    };
    struct Item {
        const Material* material;
        Mesh* mesh;
        Renderer* renderer;
        Kind kind;
        Mat4 model;
        Color tint;
        float distance;
        bool batched = false; // a small prop, moved into the world and drawn with its material's others
    };
    struct GuiCmd {
        int depth, order;
        bool text;
        Rect rect; // y up, virtual pixels
        Color tint;
        const Texture* texture;
        std::size_t textAt, textLen;
        int fontSize;
        TextAnchor anchor;
        float outline;
        Color textColor, outlineColor;
        Vec4 clip; // y up, virtual pixels; w <= 0: none
    };

    std::vector<Entry> entries;
    std::vector<Item> opaque, transparent;
    OcclusionGrid occlusion;
    struct Group {
        std::size_t first, end; // in opaque
    };
    std::vector<Group> groups;
    std::vector<Mat4> models;
    std::vector<Color> tints;
    std::vector<Vertex> verts;
    std::vector<std::uint32_t> idx;
    std::vector<Font::Quad> quads;
    std::vector<GuiCmd> gui;
    std::string guiText;
    int guiOrder = 0;
    Vec4 guiClipRect{0, 0, 0, 0};
    Vec2 guiOffset{0, 0};
    std::shared_ptr<Texture> dot;
    // The camera being drawn.
    Vec3 camPos{0}, camRight{1, 0, 0}, camUp{0, 1, 0}, camForward{0, 0, 1};
    bool camOrtho = false;

    // The solid things behind the near ones (the course ahead behind the skier in the menu's
    // view) cannot show: they are left out before they are sorted, batched or drawn. The near
    // ones are those large in the picture; the sea is none, its waves move in the shader.
    // Laying the near ones out costs the CPU: when a look finds little hidden, the next few
    // frames draw everything without looking.
    int occlusionRest = 0, occlusionWait = kOcclusionRest;
    void dropHidden(const Mat4& viewProj, int width, int height, float pixelsAtOne) {
        if (occlusionRest > 0) {
            --occlusionRest;
            return;
        }
        // Unless this look finds much, the next one waits, longer than this one did.
        occlusionRest = occlusionWait;
        occlusionWait = std::min(2 * occlusionWait, kOcclusionRestLongest);
        occlusion.begin(viewProj, width, height);
        std::size_t budget = kOccluderTriangles;
        for (const Item& it : opaque) {
            if (it.distance <= 0 || it.distance > kOccluderReach || !it.mesh->parts().empty() ||
                it.material->kind == MaterialKind::Water)
                continue;
            if (underPixels(it.renderer->bounds(), it.distance, pixelsAtOne, false, kOccluderPixels))
                continue;
            const std::size_t triangles = it.mesh->shared().triangleCount();
            if (triangles > budget) continue;
            budget -= triangles;
            occlusion.addOccluder(*it.mesh, it.model, it.material->doubleSided);
        }
        if (occlusion.empty()) return;
        const std::size_t hidden = std::erase_if(opaque, [&](const Item& it) {
            return it.mesh->parts().empty() && occlusion.hides(it.renderer->bounds());
        });
        if (hidden >= kHiddenWorthLooking) {
            occlusionRest = 0;
            occlusionWait = kOcclusionRest;
        }
    }
    // The camera's depth was left as the camera before left it: nothing drawn now tests it.
    bool depthFree = false;
    float hazeEnd = 0;     // where the fog is whole
    float pixelsAtOne = 1; // pixels a world unit covers at unit distance (at every one when orthographic)
    Frustum frustum;
    std::vector<IndexRange> ranges;
    std::vector<std::uint32_t> lodIndices;
    // Counting draws: the opaque groups of this camera already counted, by material and mesh
    // (no mesh: the material's batch of small props).
    // An open table, at most half full, emptied by moving to the next round.
    struct Counted {
        const Material* mat;
        const Mesh* mesh;
        std::uint32_t round;
    };
    std::vector<Counted> counted = std::vector<Counted>(64, Counted{nullptr, nullptr, 0});
    std::uint32_t countRound = 1;
    std::size_t countedSize = 0;
    void clearCounted() {
        countedSize = 0;
        if (++countRound == 0) { // wrapped: no slot may look filled
            for (auto& c : counted)
                c.round = 0;
            countRound = 1;
        }
    }
    std::size_t countedSlot(const Material* mat, const Mesh* mesh) const {
        const auto h = (reinterpret_cast<std::uintptr_t>(mat) * 0x9E3779B97F4A7C15ull) ^
                       (reinterpret_cast<std::uintptr_t>(mesh) * 0xC2B2AE3D27D4EB4Full);
        std::size_t at = (h >> 32) & (counted.size() - 1);
        while (counted[at].round == countRound && (counted[at].mat != mat || counted[at].mesh != mesh))
            at = (at + 1) & (counted.size() - 1);
        return at;
    }
    bool isCounted(const Material* mat, const Mesh* mesh) const {
        return counted[countedSlot(mat, mesh)].round == countRound;
    }
    void addCounted(const Material* mat, const Mesh* mesh) {
        if (2 * (countedSize + 1) > counted.size()) {
            std::vector<Counted> old(counted.size() * 2, Counted{nullptr, nullptr, 0});
            old.swap(counted);
            for (const auto& c : old)
                if (c.round == countRound) counted[countedSlot(c.mat, c.mesh)] = c;
        }
        counted[countedSlot(mat, mesh)] = {mat, mesh, countRound};
        ++countedSize;
    }

    // Small props: moved into the world here and drawn together with the others of their
    // material, one call for the lot (a software rasteriser pays for every draw and instance).
    static constexpr std::size_t kBatchVertices = 300;
    static bool batchable(const Material& mat, Mesh& mesh) {
        // Welding only merges corners: a mesh small before it is small after, and need not be welded to know.
        return mat.kind != MaterialKind::Water && mesh.parts().empty() &&
               (mesh.vertices.size() <= kBatchVertices || mesh.shared().vertices.size() <= kBatchVertices);
    }
    // With `cullBack`, the faces turned away from the camera are left out here, rather than shaded
    // and set up only for the rasteriser to drop; only the corners of the faces kept are moved
    // and sent.
    void appendBatched(Mesh& mesh, const Mat4& model, const Color& tint, bool cullBack) {
        const Mesh& s = mesh.shared();
        const std::vector<std::uint32_t>& kept = cullBack ? facingIndices(mesh, model) : s.indices;
        placedAt.assign(s.vertices.size(), kNotPlaced);
        glm::mat3 nm(model);
        bool white = tint == Color::white();
        for (const std::uint32_t i : kept) {
            if (placedAt[i] == kNotPlaced) {
                placedAt[i] = static_cast<std::uint32_t>(verts.size());
                Vertex v = s.vertices[i];
                v.position = Vec3(model * Vec4(v.position, 1.0f));
                v.normal = nm * v.normal; // as the shader would turn it
                if (!white) {
                    Color c = unpackColor(v.rgba);
                    v.rgba = packColor(Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
                }
                verts.push_back(v);
            }
            idx.push_back(placedAt[i]);
        }
    }
    static constexpr std::uint32_t kNotPlaced = ~std::uint32_t{0};
    std::vector<std::uint32_t> placedAt; // a mesh's corner's place in the batch
    // A mesh's faces towards the camera, found in the mesh's own space. A mirroring model turns
    // every face's winding on the screen.
    std::vector<std::uint32_t> facing;
    const std::vector<std::uint32_t>& facingIndices(Mesh& mesh, const Mat4& model) {
        const Mesh& s = mesh.shared();
        const Mat4 toMesh = glm::inverse(model);
        const Vec3 eye = Vec3(toMesh * Vec4(camPos, 1.0f)), along = Vec3(toMesh * Vec4(-camForward, 0.0f));
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        facing.clear();
        for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
            const std::uint32_t a = s.indices[t], b = s.indices[t + 1], c = s.indices[t + 2];
            const Vec3& pa = s.vertices[a].position;
            const Vec3 toEye = camOrtho ? along : eye - pa;
            if (turnedAway(pa, s.vertices[b].position, s.vertices[c].position, mirrored ? -toEye : toEye))
                continue;
            facing.insert(facing.end(), {a, b, c});
        }
        return facing;
    }
    // Whether a face lies clearly turned away from the eye: towards it, a face winds clockwise
    // as seen (a left-handed world). One seen nearly edge-on is kept, for the rasteriser to judge.
    static bool turnedAway(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& toEye) {
        const Vec3 n = glm::cross(b - a, c - a);
        const float d = glm::dot(n, toEye);
        return d < 0 && d * d > 1e-6f * glm::dot(n, n) * glm::dot(toEye, toEye);
    }

    // A mesh in parts: only the parts in view, adjacent ones merged into one run. False when the
    // mesh has no parts.
    bool drawParts(RenderBackend& b, GpuId id, Mesh& mesh, const Material& mat, const DrawState& st,
                   const Mat4& model, const Color& tint) {
        if (mesh.parts().empty()) return false;
        // Waves lift the sea above its flat mesh.
        float lift = mat.kind == MaterialKind::Water ? std::fabs(mat.waveHeight) : 0.0f;
        const bool counting = !b.drawsPixels();
        // The sea, drawing pixels for a perspective view: its far rows merged.
        if (mat.kind == MaterialKind::Water && !counting && !camOrtho) {
            lodIndices.clear();
            const Mat4 toMesh = glm::inverse(model);
            const Vec3 eye = Vec3(toMesh * Vec4(camPos, 1.0f));
            const float sx = glm::length(Vec3(model[0])), sy = glm::length(Vec3(model[1])),
                        sz = glm::length(Vec3(model[2]));
            const float shrink = std::min({sx, sy, sz});
            const float haze =
                st.fog && shrink > 0 ? hazeEnd / shrink : std::numeric_limits<float>::infinity();
            // The dry circles in the sea's own plane, no wider there than in the world.
            const float grow = std::max({sx, sy, sz});
            std::array<Vec3, Material::kDryZones> dry{};
            const std::size_t dryCount = grow > 0 ? std::min(mat.dryCount, Material::kDryZones) : 0;
            for (std::size_t d = 0; d < dryCount; ++d) {
                const Vec3 c = Vec3(toMesh * Vec4(mat.dry[d].x, 0, mat.dry[d].y, 1.0f));
                dry[d] = Vec3(c.x, c.z, mat.dry[d].z / grow);
            }
            if (gridLodTriangles(mesh, eye, frustum, model, lift, haze, lodIndices, dry.data(), dryCount)) {
                if (!lodIndices.empty())
                    b.drawMeshTriangles(id, st, model, tint, lodIndices.data(), lodIndices.size());
                return true;
            }
        }
        ranges.clear();
        for (const auto& part : mesh.parts()) {
            Bounds pb = part.bounds;
            pb.extents.y += lift;
            if (!frustum.intersects(transformBounds(pb, model))) continue;
            if (counting) { // one part in view makes the draw
                ranges.push_back(part.range);
                break;
            }
            if (!ranges.empty() && ranges.back().first + ranges.back().count == part.range.first)
                ranges.back().count += part.range.count;
            else
                ranges.push_back(part.range);
        }
        if (!ranges.empty()) b.drawMeshRanges(id, st, model, tint, ranges.data(), ranges.size());
        return true;
    }

    Impl() {
        entries.reserve(256);
        opaque.reserve(512);
        groups.reserve(64);
        transparent.reserve(128);
        models.reserve(512);
        tints.reserve(512);
        verts.reserve(16384);
        idx.reserve(32768);
        gui.reserve(64);
        ranges.reserve(64);
        guiText.reserve(2048);
        // A soft round dot for particles without a texture.
        dot = std::make_shared<Texture>(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float dx = (static_cast<float>(x) + 0.5f) / 16.0f - 1,
                      dy = (static_cast<float>(y) + 0.5f) / 16.0f - 1;
                float a = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                dot->setPixel(x, y, Color(1, 1, 1, clamp01(a * 2.2f)));
            }
    }

    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, std::uint32_t rgba,
              Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
        auto base = static_cast<std::uint32_t>(verts.size());
        verts.push_back({a, {0, 0, -1}, {uv0.x, uv0.y}, rgba});
        verts.push_back({b, {0, 0, -1}, {uv1.x, uv0.y}, rgba});
        verts.push_back({c, {0, 0, -1}, {uv1.x, uv1.y}, rgba});
        verts.push_back({d, {0, 0, -1}, {uv0.x, uv1.y}, rgba});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // A ribbon through points facing the camera; width and colour by position along it (0..1).
    // Where it would be thinner on screen than `minPixels`, it is drawn that wide and fainter by
    // as much: a thin rope reads as an even line rather than broken steps of pixels.
    template <class PointAt>
    void ribbon(int n, PointAt at, float w0, float w1, const Color& c0, const Color& c1,
                float minPixels = 0) {
        if (n < 2) return;
        auto base = static_cast<std::uint32_t>(verts.size());
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            Vec3 p = at(i), prev = at(std::max(0, i - 1)), next = at(std::min(n - 1, i + 1));
            Vec3 dir = next - prev;
            Vec3 toCam = camOrtho ? -camForward : camPos - p;
            Vec3 side = glm::cross(dir, toCam);
            float len = glm::length(side);
            side = len > 1e-6f ? side / len : camRight;
            float width = lerpUnclamped(w0, w1, t);
            Color c = lerp(c0, c1, t);
            if (minPixels > 0) {
                const float distance = camOrtho ? 1.0f : std::max(1e-3f, glm::dot(p - camPos, camForward));
                const float least = minPixels * distance / std::max(1e-6f, pixelsAtOne);
                if (width < least) {
                    c.a *= width / least;
                    width = least;
                }
            }
            side *= width * 0.5f;
            std::uint32_t rgba = packColor(c);
            verts.push_back({p - side, {0, 0, -1}, {t, 0}, rgba});
            verts.push_back({p + side, {0, 0, -1}, {t, 1}, rgba});
        }
        for (int i = 0; i + 1 < n; ++i) {
            std::uint32_t a = base + static_cast<std::uint32_t>(2 * i);
            idx.insert(idx.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
    }

    // Foam through the points (oldest first), level across its way and `lanes` strips wide. Its
    // outer corners are clear, so that its sides are soft; each inner corner's cover comes from
    // a pattern fixed to its point, so the patches stay where they were laid on the water, and
    // thins out with the point's age, so that old foam breaks up before it is gone.
    template <class PointAt>
    void foam(int n, PointAt at, int lanes, float w0, float w1, const Color& c0, const Color& c1,
              const std::function<std::optional<float>(Vec2)>& surface) {
        if (n < 2 || lanes < 1) return;
        constexpr float kLift = 0.04f; // above the water it lies on
        auto base = static_cast<std::uint32_t>(verts.size());
        const auto corners = static_cast<std::uint32_t>(lanes + 1);
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n - 1); // 0 oldest, 1 newest
            const auto [p, serial] = at(i);
            const Vec3 dir = at(std::min(n - 1, i + 1)).first - at(std::max(0, i - 1)).first;
            Vec3 side(dir.z, 0, -dir.x);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
            const float half = lerpUnclamped(w0, w1, t) * 0.5f;
            // The water under its middle and its sides; between them it lies straight.
            auto heightAt = [&](const Vec3& q) {
                const std::optional<float> h = surface ? surface(Vec2(q.x, q.z)) : std::nullopt;
                return h ? *h + kLift : q.y;
            };
            const float hl = heightAt(p - side * half), hm = heightAt(p), hr = heightAt(p + side * half);
            const Color c = lerp(c0, c1, t);
            // Even new foam has gaps; by the end of its time only the thickest patches are left.
            const float age = 1.0f - t, thin = 0.1f + 0.8f * age;
            for (std::uint32_t k = 0; k < corners; ++k) {
                const float across =
                    2.0f * static_cast<float>(k) / static_cast<float>(lanes) - 1.0f; // -1 .. 1
                Vec3 q = p + side * (half * across);
                q.y = across < 0 ? glm::mix(hm, hl, -across) : glm::mix(hm, hr, across);
                float cover = 0;
                if (k != 0 && k != corners - 1) {
                    std::uint32_t h = serial * 0x9E3779B1u ^ (k + 1) * 0x85EBCA77u;
                    h ^= h >> 15;
                    h *= 0x2C1B3C6Du;
                    h ^= h >> 12;
                    const float noise = static_cast<float>(h >> 8) / 16777215.0f;
                    const float u = clamp01((noise - thin) * 3.5f + 0.5f);
                    cover = u * u * (3 - 2 * u) * (1.0f - 0.35f * across * across);
                }
                verts.push_back({q,
                                 {0, 1, 0},
                                 {t, static_cast<float>(k) / static_cast<float>(lanes)},
                                 packColor(Color(c.r, c.g, c.b, c.a * cover))});
            }
        }
        for (int i = 0; i + 1 < n; ++i)
            for (std::uint32_t k = 0; k < corners - 1; ++k) {
                const std::uint32_t a = base + static_cast<std::uint32_t>(i) * corners + k, b = a + corners;
                idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
            }
    }
};

namespace {
RenderSystem* g_live = nullptr; // the context's render system, while it is alive
}

RenderSystem::RenderSystem() : backend_(makeNullBackend()) {
    generation_ = ++g_generation;
    g_live = this;
    impl_ = std::make_unique<Impl>();
    renderers_.reserve(256);
    cameras_.reserve(8);
    sorted_.reserve(8);
}

RenderSystem::~RenderSystem() {
    // Our own textures go while the backend that holds them is still here; whatever is released
    // after this has nothing left to free on the GPU side.
    impl_.reset();
    if (g_live == this) g_live = nullptr;
    backend_.reset();
}

RenderSystem* RenderSystem::live() {
    return g_live;
}

void RenderSystem::setBackend(std::unique_ptr<RenderBackend> b) {
    backend_ = b ? std::move(b) : makeNullBackend();
    generation_ = ++g_generation;
}

void RenderSystem::setOutput(int fbw, int fbh) {
    const Screen& s = screen();
    float sw = static_cast<float>(s.width), sh = static_cast<float>(s.height);
    float scale = std::min(static_cast<float>(fbw) / sw, static_cast<float>(fbh) / sh);
    float w = std::round(sw * scale), h = std::round(sh * scale);
    screenArea_ = {std::floor((static_cast<float>(fbw) - w) * 0.5f),
                   std::floor((static_cast<float>(fbh) - h) * 0.5f), w, h};
    fbWidth_ = fbw;
    fbHeight_ = fbh;
}

void RenderSystem::add(Renderer* r) {
    if (!r) return;
    impl_->entries.push_back({Ref<Component>(static_cast<Component*>(r)), r, kindOf(r)});
}

void RenderSystem::add(Camera* c) {
    if (c) cameras_.emplace_back(static_cast<Component*>(c));
}

const std::vector<Camera*>& RenderSystem::sortedCameras() {
    sorted_.clear();
    std::size_t w = 0;
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        Component* c = cameras_[i].get();
        if (!c) continue;
        cameras_[w++] = cameras_[i];
        if (c->isActiveAndEnabled()) sorted_.push_back(static_cast<Camera*>(c));
    }
    cameras_.resize(w);
    // Insertion sort: stable (creation order among equal depths) and allocation-free.
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && sorted_[j - 1]->depth > sorted_[j]->depth; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    return sorted_;
}

void RenderSystem::renderCameras() {
    Impl& m = *impl_;
    RenderBackend& b = *backend_;
    if (fbWidth_ <= 0) setOutput(screen().width, screen().height);
    b.beginFrame(fbWidth_, fbHeight_);
    const std::vector<Camera*>& cams = sortedCameras();
    // What each camera looks at, for the work only the picture needs; under a cover too, which
    // may lift before the next frame.
    Sight& sight = ctx().service<Sight>();
    sight.begin();
    for (const Camera* cam : cams) {
        const Frustum f = Frustum::fromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
        sight.add({f.planes[0], f.planes[1], f.planes[2], f.planes[3], f.planes[4], f.planes[5]});
    }
    const Screen& scr = screen();
    float scale = screenArea_.width / static_cast<float>(std::max(1, scr.width));
    auto viewportOf = [&](const Camera* cam) {
        Rect pr = cam->pixelRect();
        return std::array<int, 4>{static_cast<int>(std::lround(screenArea_.x + pr.x * scale)),
                                  static_cast<int>(std::lround(screenArea_.y + pr.y * scale)),
                                  static_cast<int>(std::lround(pr.width * scale)),
                                  static_cast<int>(std::lround(pr.height * scale))};
    };
    // Under a veil that lets nothing through, every camera would only draw the veil's colour.
    const bool covered = worldHidden_ || veilCoversAll();
    // Clearing is a full pass over the framebuffer in a software rasteriser: skip the frame's own
    // clear when the first camera fills the whole framebuffer and clears it anyway.
    bool firstFills = false;
    if (!covered && !cams.empty() && cams.front()->clearFlags != Camera::ClearFlags::Depth &&
        cams.front()->clearFlags != Camera::ClearFlags::Nothing)
        firstFills = viewportOf(cams.front()) == std::array<int, 4>{0, 0, fbWidth_, fbHeight_};
    if (!firstFills) {
        b.setViewport(0, 0, fbWidth_, fbHeight_);
        b.clear(true, veiled(Color::black(), veil_), true);
    }

    std::size_t w = 0;
    for (std::size_t i = 0; i < m.entries.size(); ++i) {
        if (!m.entries[i].ref.get()) continue;
        m.entries[w++] = m.entries[i];
        m.entries[w - 1].raw->visible_ = false;
    }
    m.entries.resize(w, Impl::Entry{nullptr, nullptr, Kind::Other});
    if (covered) return; // cleared above, nothing shows through the cover

    const RenderSettings& rs = ctx().service<RenderSettings>();
    // A backend that draws nothing still counts every draw, but nothing need be built for it.
    const bool pixels = b.drawsPixels();
    for (Camera* cam : cams) {
        auto [vx, vy, vw, vh] = viewportOf(cam);
        if (vw <= 0 || vh <= 0) continue;
        b.setViewport(vx, vy, vw, vh);
        switch (cam->clearFlags) {
        // The sky draws only the rows that show its gradient; the rest is its bottom colour.
        case Camera::ClearFlags::Skybox:
            b.clear(true, veiled(rs.skyBottom, veil_), true);
            break;
        case Camera::ClearFlags::SolidColor:
            b.clear(true, veiled(cam->backgroundColor, veil_), true);
            break;
        // Cleared below, once it is known whether anything of this camera writes depth.
        case Camera::ClearFlags::Depth:
            if (!pixels) b.clear(false, Color::black(), true);
            break;
        case Camera::ClearFlags::Nothing:
            break;
        }
        ViewParams vp;
        vp.view = cam->worldToCameraMatrix();
        vp.projection = cam->projectionMatrix();
        Transform& ct = cam->transform();
        vp.cameraPosition = ct.position();
        vp.lightDirection = glm::normalize(rs.lightDirection);
        vp.lightColor = rs.lightColor;
        vp.ambient = rs.ambientColor;
        vp.fogColor = rs.fogColor;
        vp.fogStart = rs.fogStart;
        vp.fogEnd = rs.fogEnd;
        vp.time = static_cast<float>(eng::time().time);
        vp.veil = veil_;
        b.setView(vp);
        m.camPos = vp.cameraPosition;
        Quat q = ct.rotation();
        m.camRight = q * Vec3(1, 0, 0);
        m.camUp = q * Vec3(0, 1, 0);
        m.camForward = q * Vec3(0, 0, 1);
        m.camOrtho = cam->orthographic;
        m.hazeEnd = vp.fogEnd;
        Frustum fr = Frustum::fromMatrix(vp.projection * vp.view);
        m.frustum = fr;
        // Pixels per world unit at unit distance (at every distance when orthographic), for leaving
        // out meshes smaller than a pixel.
        const float pixelsAtOne = static_cast<float>(vh) * 0.5f * vp.projection[1][1];
        m.pixelsAtOne = pixelsAtOne;
        if (!pixels) {
            countDraws(*cam, pixelsAtOne);
            continue;
        }

        m.opaque.clear();
        m.transparent.clear();
        for (auto& e : m.entries) {
            Renderer* r = e.raw;
            if (e.kind == Kind::Other) continue;
            int layer = r->gameObject().layer();
            if (layer < 0 || layer > 31 || !(cam->cullingMask & (1u << layer))) continue;
            if (!r->isActiveAndEnabled()) continue;
            Bounds bb = r->bounds();
            if (!fr.intersects(bb)) continue;
            r->visible_ = true;
            float dist = glm::dot(bb.center - m.camPos, m.camForward);
            if (e.kind == Kind::Mesh) {
                auto* mr = static_cast<MeshRenderer*>(r);
                if (!mr->mesh() || !mr->material()) continue;
                if (subPixel(bb, dist, pixelsAtOne, m.camOrtho)) continue;
                Impl::Item it{mr->material().get(),
                              meshAt(*mr, bb, dist, pixelsAtOne, m.camOrtho),
                              r,
                              e.kind,
                              r->transform().localToWorld(),
                              mr->tint(),
                              dist,
                              false};
                (it.material->transparent ? m.transparent : m.opaque).push_back(it);
            } else {
                m.transparent.push_back(
                    {nullptr, nullptr, r, e.kind, Mat4(1.0f), Color::white(), dist, false});
            }
        }
        if (!m.camOrtho) m.dropHidden(vp.projection * vp.view, vw, vh, pixelsAtOne);
        // A camera that only lays its see-through things over the picture (the race display) has
        // no use for a cleared depth buffer, a full pass in a software rasteriser: against a cleared
        // one every test passes, so its things are drawn without the test instead.
        m.depthFree = cam->clearFlags == Camera::ClearFlags::Depth && m.opaque.empty();
        if (cam->clearFlags == Camera::ClearFlags::Depth && !m.depthFree)
            b.clear(false, Color::black(), true);
        // Opaque: grouped by material, its small props first (one batch whatever the meshes'
        // addresses), then by mesh, so that each other group is one instanced draw. Near to far
        // within a group, and the groups by their nearest: what is hidden behind something drawn
        // before it fails the depth test before it is shaded and written.
        for (auto& it : m.opaque)
            it.batched = Impl::batchable(*it.material, *it.mesh);
        std::sort(m.opaque.begin(), m.opaque.end(), [](const Impl::Item& a, const Impl::Item& c) {
            if (a.material->renderQueue != c.material->renderQueue)
                return a.material->renderQueue < c.material->renderQueue;
            if (a.material != c.material) return a.material < c.material;
            if (a.batched != c.batched) return a.batched;
            if (!a.batched && a.mesh != c.mesh) return a.mesh < c.mesh;
            return a.distance < c.distance;
        });
        m.groups.clear();
        for (std::size_t i = 0, j = 1; i < m.opaque.size(); i = j++) {
            const Impl::Item& first = m.opaque[i];
            while (j < m.opaque.size() && m.opaque[j].material == first.material &&
                   m.opaque[j].batched == first.batched && (first.batched || m.opaque[j].mesh == first.mesh))
                ++j;
            m.groups.push_back({i, j});
        }
        auto before = [&](const Impl::Group& a, const Impl::Group& c) {
            const Impl::Item &x = m.opaque[a.first], &y = m.opaque[c.first];
            if (x.material->renderQueue != y.material->renderQueue)
                return x.material->renderQueue < y.material->renderQueue;
            return x.distance < y.distance;
        };
        // A few groups: insertion sort, stable and allocation-free.
        for (std::size_t g = 1; g < m.groups.size(); ++g)
            for (std::size_t k = g; k > 0 && before(m.groups[k], m.groups[k - 1]); --k)
                std::swap(m.groups[k - 1], m.groups[k]);
        for (const auto& [i, j] : m.groups) {
            const Material* batchMat = m.opaque[i].material;
            if (m.opaque[i].batched) {
                m.verts.clear();
                m.idx.clear();
                bool any = false;
                for (std::size_t k = i; k < j; ++k) {
                    any = any || !m.opaque[k].mesh->shared().indices.empty();
                    m.appendBatched(*m.opaque[k].mesh, m.opaque[k].model, m.opaque[k].tint,
                                    !batchMat->doubleSided);
                }
                if (any)
                    b.drawDynamic(m.verts.data(), m.verts.size(), m.idx.data(), m.idx.size(),
                                  stateOf(*batchMat, rs));
                continue;
            }
            m.models.clear();
            m.tints.clear();
            for (std::size_t k = i; k < j; ++k) {
                m.models.push_back(m.opaque[k].model);
                m.tints.push_back(m.opaque[k].tint);
            }
            Mesh& mesh = *m.opaque[i].mesh;
            const Material& mat = *m.opaque[i].material;
            if (GpuId id = mesh.gpuId()) {
                DrawState st = stateOf(mat, rs);
                if (!mesh.parts().empty())
                    for (std::size_t k = 0; k < m.models.size(); ++k)
                        m.drawParts(b, id, mesh, mat, st, m.models[k], m.tints[k]);
                else if (m.models.size() > 1 || !st.cullBack)
                    b.drawMesh(id, st, m.models.data(), m.tints.data(), m.models.size());
                else { // one alone: only its faces towards the camera
                    const auto& facing = m.facingIndices(mesh, m.models[0]);
                    b.drawMeshTriangles(id, st, m.models[0], m.tints[0], facing.data(), facing.size());
                }
            }
        }
        // The sky after every solid thing: where one stands in front of it (the far hills, the
        // clouds, the boat against the horizon), its pixels fail the depth test before they are shaded.
        if (cam->clearFlags == Camera::ClearFlags::Skybox) b.drawSky(rs.skyTop, rs.skyHorizon, rs.skyBottom);

        // Transparent: by sorting order, then far to near.
        std::sort(m.transparent.begin(), m.transparent.end(), [](const Impl::Item& a, const Impl::Item& c) {
            if (a.renderer->sortingOrder != c.renderer->sortingOrder)
                return a.renderer->sortingOrder < c.renderer->sortingOrder;
            if (a.distance != c.distance) return a.distance > c.distance;
            return a.renderer < c.renderer;
        });
        for (const auto& it : m.transparent)
            drawTransparent(static_cast<int>(it.kind), it.renderer, it.material, it.mesh, it.model, it.tint);
        m.depthFree = false;
    }
}

// A backend that draws nothing is told of the draws a window would make, as many and of the
// same kinds, but nothing is built, sorted or moved for them. The opaque things drawn together
// make one draw: once one of a group is in view, the rest of it need not be looked at (nor
// marked visible).
void RenderSystem::countDraws(const Camera& cam, float pixelsAtOne) {
    Impl& m = *impl_;
    RenderBackend& b = *backend_;
    const RenderSettings& rs = ctx().service<RenderSettings>();
    m.clearCounted();
    for (auto& e : m.entries) {
        Renderer* r = e.raw;
        if (e.kind == Kind::Other) continue;
        int layer = r->gameObject().layer();
        if (layer < 0 || layer > 31 || !(cam.cullingMask & (1u << layer))) continue;
        if (!r->isActiveAndEnabled()) continue;
        auto* mr = e.kind == Kind::Mesh ? static_cast<MeshRenderer*>(r) : nullptr;
        const Material* mat = mr ? mr->material().get() : nullptr;
        Mesh* mesh = mr ? mr->mesh().get() : nullptr;
        // A solid mesh without parts is drawn with its group: its material's batch, or its mesh's
        // instances. Whether that group was drawn already.
        bool grouped = false;
        const Mesh* groupMesh = nullptr;
        auto groupCounted = [&] {
            grouped = mat && mesh && !mat->transparent && mesh->parts().empty();
            groupMesh = grouped && Impl::batchable(*mat, *mesh) ? nullptr : mesh;
            return grouped && m.isCounted(mat, groupMesh);
        };
        // Which of its meshes one with a far mesh draws is known only from its bounds.
        const bool hasFar = mr && mr->farMesh;
        if (!hasFar && groupCounted()) continue;
        const Bounds bb = r->bounds();
        if (!m.frustum.intersects(bb)) continue;
        const float dist = glm::dot(bb.center - m.camPos, m.camForward);
        if (hasFar) {
            mesh = meshAt(*mr, bb, dist, pixelsAtOne, m.camOrtho);
            if (groupCounted()) continue;
        }
        r->visible_ = true;
        if (!mr) {
            drawTransparent(static_cast<int>(e.kind), r, nullptr, nullptr, Mat4(1.0f), Color::white());
        } else if (!mat || !mesh || subPixel(bb, dist, pixelsAtOne, m.camOrtho)) {
            continue;
        } else if (mat->transparent) {
            drawTransparent(static_cast<int>(Kind::Mesh), r, mat, mesh, r->transform().localToWorld(),
                            mr->tint());
        } else if (!grouped) {
            if (GpuId id = mesh->gpuId())
                m.drawParts(b, id, *mesh, *mat, stateOf(*mat, rs), r->transform().localToWorld(), mr->tint());
        } else if (groupMesh) {
            if (GpuId id = mesh->gpuId()) {
                b.drawMesh(id, stateOf(*mat, rs), nullptr, nullptr, 0);
                m.addCounted(mat, groupMesh);
            }
        } else if (!mesh->indices.empty()) { // a batch draws when one of its props has triangles
            b.drawDynamic(nullptr, 0, nullptr, 0, stateOf(*mat, rs));
            m.addCounted(mat, nullptr);
        }
    }
    if (cam.clearFlags == Camera::ClearFlags::Skybox) b.drawSky(rs.skyTop, rs.skyHorizon, rs.skyBottom);
}

namespace {

// What a sprite, line, trail or particle system is drawn with. One without a texture of its own
// reads none: its colour alone, a cheaper pixel than a white texture's (the wakes are large).
GpuId textureOf(Kind kind, Renderer* r, Texture& dot) {
    const std::shared_ptr<Texture>* own = nullptr;
    switch (kind) {
    case Kind::Sprite:
        own = &static_cast<SpriteRenderer*>(r)->texture;
        break;
    case Kind::Line:
        own = &static_cast<LineRenderer*>(r)->texture;
        break;
    case Kind::Trail:
        own = &static_cast<TrailRenderer*>(r)->texture;
        break;
    case Kind::Particles:
        own = &static_cast<ParticleSystem*>(r)->texture;
        break;
    default:
        break;
    }
    if (own && *own) return (*own)->gpuId();
    return kind == Kind::Particles ? dot.gpuId() : 0;
}

// Whether a sprite, line, trail or particle system makes a draw this frame.
bool drawsSomething(Kind kind, Renderer* r) {
    switch (kind) {
    case Kind::Sprite:
        return static_cast<SpriteRenderer*>(r)->color.a > 0; // a faded-out one shows nothing
    case Kind::Line:
        return static_cast<LineRenderer*>(r)->positionCount() >= 2;
    case Kind::Trail: {
        auto* t = static_cast<TrailRenderer*>(r);
        const auto& pts = t->points();
        bool withHead =
            t->emitting && (pts.empty() || !samePosition(pts.back().position, t->transform().position()));
        return pts.size() + (withHead ? 1 : 0) >= 2;
    }
    case Kind::Particles:
        return !static_cast<ParticleSystem*>(r)->particles().empty();
    default:
        return false;
    }
}

} // namespace

void RenderSystem::drawTransparent(int kindValue, Renderer* r, const Material* mat, Mesh* mesh,
                                   const Mat4& model, const Color& tint) {
    Impl& m = *impl_;
    RenderBackend& b = *backend_;
    const RenderSettings& rs = ctx().service<RenderSettings>();
    auto kind = static_cast<Kind>(kindValue);
    m.verts.clear();
    m.idx.clear();
    // This frame's geometry, tested against the camera's depth unless that is left uncleared.
    auto drawBuilt = [&](DrawState st) {
        st.depthTest = !m.depthFree;
        b.drawDynamic(m.verts.data(), m.verts.size(), m.idx.data(), m.idx.size(), st);
    };
    if (!b.drawsPixels() && kind != Kind::Mesh && kind != Kind::Text) {
        if (!drawsSomething(kind, r)) return;
        const SpriteShape* shape =
            kind == Kind::Sprite ? static_cast<SpriteRenderer*>(r)->shape.get() : nullptr;
        const int draws = shape ? int(!shape->solid.empty()) + int(!shape->soft.empty()) : 1;
        for (int i = 0; i < draws; ++i)
            b.drawDynamic(nullptr, 0, nullptr, 0, blended(false, textureOf(kind, r, *m.dot)));
        return;
    }
    switch (kind) {
    case Kind::Mesh:
        if (GpuId id = mesh->gpuId()) {
            DrawState st = stateOf(*mat, rs);
            st.depthTest = !m.depthFree;
            if (!m.drawParts(b, id, *mesh, *mat, st, model, tint)) b.drawMesh(id, st, &model, &tint, 1);
        }
        return;
    case Kind::Sprite: {
        auto* s = static_cast<SpriteRenderer*>(r);
        if (!drawsSomething(kind, r)) return;
        Mat4 w = s->transform().localToWorld();
        Vec2 lo(-s->pivot.x * s->size.x, -s->pivot.y * s->size.y), hi = lo + s->size;
        auto P = [&](float x, float y) { return Vec3(w * Vec4(x, y, 0, 1)); };
        if (const SpriteShape* shape = s->shape.get()) {
            for (const auto& c : shape->corners) {
                const float x = s->flipX ? 1.0f - c.at.x : c.at.x, y = s->flipY ? 1.0f - c.at.y : c.at.y;
                m.verts.push_back(
                    {P(lo.x + x * s->size.x, lo.y + y * s->size.y), {0, 0, -1}, {0, 0}, c.rgba});
            }
            DrawState st = blended(s->fog && rs.fog, 0);
            st.color = s->color;
            if (!shape->solid.empty()) {
                // Whole where every corner is: what is behind need not be read back.
                if (s->color.a >= 1.0f) st.blend = BlendMode::Opaque;
                m.idx.assign(shape->solid.begin(), shape->solid.end());
                drawBuilt(st);
            }
            if (!shape->soft.empty()) {
                st.blend = BlendMode::Alpha;
                m.idx.assign(shape->soft.begin(), shape->soft.end());
                drawBuilt(st);
            }
            return;
        }
        Vec2 uv0(s->flipX ? 1.0f : 0.0f, s->flipY ? 1.0f : 0.0f),
            uv1(s->flipX ? 0.0f : 1.0f, s->flipY ? 0.0f : 1.0f);
        m.quad(P(lo.x, lo.y), P(hi.x, lo.y), P(hi.x, hi.y), P(lo.x, hi.y), packColor(s->color), uv0, uv1);
        DrawState st = blended(s->fog && rs.fog, textureOf(kind, r, *m.dot));
        // A solid colour without a texture covers what is behind it whole: blending it would only
        // read the pixels back to weigh them by nothing.
        if (!st.texture && s->color.a >= 1.0f) st.blend = BlendMode::Opaque;
        drawBuilt(st);
        return;
    }
    case Kind::Text: {
        auto* t = static_cast<TextMesh*>(r);
        if (t->text.empty() || t->color.a <= 0) return; // faded out: its outline goes with it
        Font& font = Font::defaultFont();
        if (!b.drawsPixels()) {
            if (font.inks(t->text))
                b.drawDynamic(nullptr, 0, nullptr, 0, blended(false, font.atlas().gpuId()));
            return;
        }
        m.quads.clear();
        font.layout(t->text, t->lineSpacing, t->alignment, m.quads);
        if (m.quads.empty()) return;
        Mat4 w = t->transform().localToWorld();
        Vec2 o = t->blockOrigin();
        float em = t->emSize();
        auto P = [&](float x, float y) { return Vec3(w * Vec4(o.x + x * em, o.y + y * em, 0, 1)); };
        std::uint32_t white = packColor(Color::white());
        for (const auto& q : m.quads)
            m.quad(P(q.min.x, q.min.y), P(q.max.x, q.min.y), P(q.max.x, q.max.y), P(q.min.x, q.max.y), white,
                   q.uvMin, q.uvMax);
        DrawState st = blended(false, font.atlas().gpuId());
        st.shader = ShaderKind::Text;
        st.color = t->color;
        st.color2 = t->outlineColor;
        st.params = Vec4(std::min(static_cast<float>(font.padding()) - 1,
                                  t->outlineWidth * static_cast<float>(font.pixelSize())),
                         static_cast<float>(font.padding()), 0, 0);
        drawBuilt(st);
        return;
    }
    case Kind::Line: {
        auto* l = static_cast<LineRenderer*>(r);
        constexpr float kLinePixels = 1.5f;
        m.ribbon(
            l->positionCount(), [&](int i) { return l->worldPoint(i); }, l->startWidth, l->endWidth,
            l->startColor, l->endColor, kLinePixels);
        if (m.idx.empty()) return;
        drawBuilt(blended(l->fog && rs.fog, textureOf(kind, r, *m.dot)));
        return;
    }
    case Kind::Trail: {
        auto* t = static_cast<TrailRenderer*>(r);
        const auto& pts = t->points();
        Vec3 head = t->transform().position();
        bool withHead = t->emitting && (pts.empty() || !samePosition(pts.back().position, head));
        int n = static_cast<int>(pts.size()) + (withHead ? 1 : 0);
        // From the oldest (end width and colour) to the head (start width and colour).
        if (t->foamLanes > 0) {
            // The head goes on from the newest point laid.
            const std::uint32_t headSerial = pts.empty() ? 0 : pts.back().serial + 1;
            m.foam(
                n,
                [&](int i) {
                    return i < static_cast<int>(pts.size())
                               ? std::pair(pts[static_cast<std::size_t>(i)].position,
                                           pts[static_cast<std::size_t>(i)].serial)
                               : std::pair(head, headSerial);
                },
                t->foamLanes, t->endWidth, t->startWidth, t->endColor, t->startColor, t->surface);
        } else {
            m.ribbon(
                n,
                [&](int i) {
                    return i < static_cast<int>(pts.size()) ? pts[static_cast<std::size_t>(i)].position
                                                            : head;
                },
                t->endWidth, t->startWidth, t->endColor, t->startColor);
        }
        if (m.idx.empty()) return;
        drawBuilt(blended(t->fog && rs.fog, textureOf(kind, r, *m.dot)));
        return;
    }
    case Kind::Particles: {
        auto* ps = static_cast<ParticleSystem*>(r);
        if (ps->particles().empty()) return;
        Mat4 w =
            ps->simulationSpace == ParticleSystem::Space::World ? Mat4(1.0f) : ps->transform().localToWorld();
        for (const auto& p : ps->particles()) {
            float t = p.age / p.lifetime;
            float half = p.size * lerpUnclamped(1.0f, ps->endSize, t) * 0.5f;
            Color c = p.color;
            c.a *= lerpUnclamped(1.0f, ps->endAlpha, t);
            float a = p.rotation * kDeg2Rad;
            Vec3 rx = (m.camRight * pmath::cos(a) + m.camUp * pmath::sin(a)) * half;
            Vec3 ry = (m.camUp * pmath::cos(a) - m.camRight * pmath::sin(a)) * half;
            Vec3 center = Vec3(w * Vec4(p.position, 1));
            m.quad(center - rx - ry, center + rx - ry, center + rx + ry, center - rx + ry, packColor(c));
        }
        DrawState st = blended(rs.fog, textureOf(kind, r, *m.dot), ps->additive);
        drawBuilt(st);
        return;
    }
    case Kind::Other:
        return;
    }
}

// ---- The GUI pass ----

void RenderSystem::setVeil(int depth, const Color& color) {
    veilDepth_ = depth;
    veil_ = color;
}

bool RenderSystem::veilCoversAll() const {
    return veil_.a >= 1.0f && backend_->drawsPixels();
}

void RenderSystem::beginGui() {
    impl_->gui.clear();
    impl_->guiText.clear();
    impl_->guiOrder = 0;
    impl_->guiClipRect = Vec4(0);
    impl_->guiOffset = Vec2(0);
    gui::beginPass();
}

void RenderSystem::guiClip(const Rect* clip, Vec2 offset) {
    const float h = static_cast<float>(screen().height);
    impl_->guiClipRect =
        clip ? Vec4(clip->x, h - clip->y - clip->height, clip->width, clip->height) : Vec4(0);
    impl_->guiOffset = offset;
}

void RenderSystem::guiQuad(int depth, const Rect& r, const Color& tint, const Texture* texture) {
    Impl& m = *impl_;
    const float h = static_cast<float>(screen().height);
    Rect up(r.x + m.guiOffset.x, h - (r.y + m.guiOffset.y) - r.height, r.width, r.height);
    m.gui.push_back({depth, m.guiOrder++, false, up, tint, texture, 0, 0, 0, TextAnchor::UpperLeft, 0,
                     Color(), Color(), m.guiClipRect});
}

void RenderSystem::guiText(int depth, const Rect& r, std::string_view text, const gui::Style& style,
                           const Color& tint) {
    Impl& m = *impl_;
    if (text.empty()) return;
    const float h = static_cast<float>(screen().height);
    Rect up(r.x + m.guiOffset.x, h - (r.y + m.guiOffset.y) - r.height, r.width, r.height);
    std::size_t at = m.guiText.size();
    m.guiText.append(text);
    m.gui.push_back({depth, m.guiOrder++, true, up, tint, nullptr, at, text.size(), style.fontSize,
                     style.alignment, style.outlineWidth, style.textColor, style.outlineColor,
                     m.guiClipRect});
}

void RenderSystem::endGui() {
    gui::endPass();
    Impl& m = *impl_;
    RenderBackend& b = *backend_;
    // Larger depth first, so that a smaller depth ends up in front; ties in call order.
    std::sort(m.gui.begin(), m.gui.end(), [](const Impl::GuiCmd& a, const Impl::GuiCmd& c) {
        return a.depth != c.depth ? a.depth > c.depth : a.order < c.order;
    });
    if (!m.gui.empty()) {
        const Screen& scr = screen();
        b.setViewport(static_cast<int>(screenArea_.x), static_cast<int>(screenArea_.y),
                      static_cast<int>(screenArea_.width), static_cast<int>(screenArea_.height));
        ViewParams vp;
        vp.projection = glm::orthoLH_NO(0.0f, static_cast<float>(scr.width), 0.0f,
                                        static_cast<float>(scr.height), -1.0f, 1.0f);
        vp.veil = veil_;
        b.setView(vp);
        float scale = screenArea_.width / static_cast<float>(std::max(1, scr.width));
        Font& font = Font::defaultFont();
        DrawState pending;
        bool have = false, inked = false;
        const bool pixels = b.drawsPixels(); // otherwise the draws are only counted
        const bool wholeVeil = veilCoversAll();
        // Every glyph of the pass into the atlas first: the atlas goes up with the first text's
        // draw, and a glyph added after that would be missing from this frame.
        if (pixels)
            for (const auto& c : m.gui)
                if (c.text) font.measure(std::string_view(m.guiText.data() + c.textAt, c.textLen));
        m.verts.clear();
        m.idx.clear();
        auto flush = [&]() {
            if (have && inked)
                b.drawDynamic(m.verts.data(), m.verts.size(), m.idx.data(), m.idx.size(), pending);
            m.verts.clear();
            m.idx.clear();
            have = inked = false;
        };
        for (const auto& c : m.gui) {
            if (wholeVeil && c.depth > veilDepth_) continue; // hidden whole behind the veil
            if (vp.veil.a > 0 && c.depth <= veilDepth_) {    // from here on in front of the veil
                flush();
                vp.veil = Color(0, 0, 0, 0);
                b.setView(vp);
            }
            DrawState st = blended(false, 0);
            st.depthTest = false;
            if (c.clip.z > 0)
                st.scissor = Vec4(screenArea_.x + c.clip.x * scale, screenArea_.y + c.clip.y * scale,
                                  c.clip.z * scale, c.clip.w * scale);
            if (c.text) {
                st.shader = ShaderKind::Text;
                st.texture = font.atlas().gpuId();
                st.color = Color(c.textColor.r * c.tint.r, c.textColor.g * c.tint.g, c.textColor.b * c.tint.b,
                                 c.textColor.a * c.tint.a);
                st.color2 =
                    Color(c.outlineColor.r, c.outlineColor.g, c.outlineColor.b, c.outlineColor.a * c.tint.a);
                st.params = Vec4(std::min(static_cast<float>(font.padding()) - 1,
                                          c.outline * static_cast<float>(font.pixelSize())),
                                 static_cast<float>(font.padding()), 0, 0);
            } else {
                // A plain quad reads no texture: the colour alone, a cheaper pixel for the full-screen fades.
                st.texture = c.texture ? const_cast<Texture*>(c.texture)->gpuId() : 0;
                st.color = c.tint;
            }
            if (have && (st.shader != pending.shader || st.texture != pending.texture ||
                         !(st.color == pending.color) || !(st.color2 == pending.color2) ||
                         st.params != pending.params || st.scissor != pending.scissor))
                flush();
            pending = st;
            have = true;
            std::string_view text(m.guiText.data() + c.textAt, c.textLen);
            if (!pixels) {
                inked = inked || !c.text || font.inks(text);
                continue;
            }
            if (!c.text) {
                m.quad(Vec3(c.rect.x, c.rect.y, 0), Vec3(c.rect.xMax(), c.rect.y, 0),
                       Vec3(c.rect.xMax(), c.rect.yMax(), 0), Vec3(c.rect.x, c.rect.yMax(), 0), 0xffffffffu);
                inked = true;
                continue;
            }
            m.quads.clear();
            font.layout(text, 1.0f, alignmentOf(c.anchor), m.quads);
            auto em = static_cast<float>(c.fontSize);
            Vec2 size = font.measure(text) * em;
            int a = static_cast<int>(c.anchor), col = a % 3, row = a / 3;
            float x0 = c.rect.x + (c.rect.width - size.x) * 0.5f * static_cast<float>(col);
            float y0 = c.rect.yMax() - size.y - (c.rect.height - size.y) * 0.5f * static_cast<float>(row);
            for (const auto& q : m.quads) {
                Vec2 lo = Vec2(x0, y0) + q.min * em, hi = Vec2(x0, y0) + q.max * em;
                m.quad(Vec3(lo, 0), Vec3(hi.x, lo.y, 0), Vec3(hi, 0), Vec3(lo.x, hi.y, 0), 0xffffffffu,
                       q.uvMin, q.uvMax);
            }
            inked = inked || !m.quads.empty();
        }
        flush();
    }
    veil_ = Color(0, 0, 0, 0);
    b.endFrame();
}

} // namespace eng
