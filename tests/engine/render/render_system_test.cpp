#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>

#include "engine/app/app.h"
#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/render/font.h"
#include "engine/render/gui.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"

namespace {

// What a backend was asked to do, kept outside it so a test can read it after the backend is gone.
struct BackendLog {
    bool alive = true;
    int callsAfterDeath = 0;
    std::set<eng::GpuId> liveTextures, liveMeshes;
    std::size_t outstandingAtDeath = 0;
    std::vector<std::size_t> meshVertexCounts;
    std::vector<std::pair<int, int>> textureRows; // each texture made: its height and the rows it was given
    std::vector<std::vector<std::uint8_t>>
        smallTextures; // the RGBA pixels each texture of up to 16 x 16 was made with
    long draws = 0;
    std::size_t rangeIndices = 0;               // in the last drawMeshRanges or drawMeshTriangles
    std::vector<std::uint32_t> triangleIndices; // of the last drawMeshTriangles
    std::vector<float> drawVeils;               // the veil's alpha at each draw
    std::vector<eng::Color> clears;             // the colours cleared to
    std::vector<eng::BlendMode> dynamicBlends;  // of each draw of geometry built this frame
    std::vector<eng::Vertex> dynamicVertices;   // of the last such draw
    std::vector<std::uint32_t> dynamicIndices;
    eng::Color veil{0, 0, 0, 0}; // the current view's
};

class ProbeBackend : public eng::RenderBackend {
public:
    explicit ProbeBackend(std::shared_ptr<BackendLog> log) : log_(std::move(log)) {}
    ~ProbeBackend() override {
        log_->alive = false;
        log_->outstandingAtDeath = log_->liveTextures.size() + log_->liveMeshes.size();
    }
    const char* name() const override { return "probe"; }
    // Given everything a drawing backend is given, so that its draws can be inspected.
    bool drawsPixels() const override { return true; }
    void beginFrame(int, int) override { touch(); }
    void setViewport(int, int, int, int) override { touch(); }
    void clear(bool color, const eng::Color& c, bool) override {
        touch();
        if (color) log_->clears.push_back(c);
    }
    void setView(const eng::ViewParams& v) override {
        touch();
        log_->veil = v.veil;
    }
    void drawSky(const eng::Color&, const eng::Color&, const eng::Color&) override { draw(); }
    eng::GpuId createMesh(const eng::Vertex*, std::size_t nv, const std::uint32_t*, std::size_t) override {
        touch();
        log_->meshVertexCounts.push_back(nv);
        log_->liveMeshes.insert(++next_);
        return next_;
    }
    void destroyMesh(eng::GpuId id) override {
        touch();
        log_->liveMeshes.erase(id);
    }
    eng::GpuId createTexture(int width, int height, int storedRows, eng::TextureFormat f,
                             const std::uint8_t* px, bool) override {
        touch();
        log_->textureRows.emplace_back(height, storedRows);
        if (f == eng::TextureFormat::RGBA8 && width * height <= 256)
            log_->smallTextures.emplace_back(px, px + static_cast<std::ptrdiff_t>(width * height * 4));
        log_->liveTextures.insert(++next_);
        return next_;
    }
    void updateTexture(eng::GpuId, int, int, int, int, const std::uint8_t*) override { touch(); }
    void destroyTexture(eng::GpuId id) override {
        touch();
        log_->liveTextures.erase(id);
    }
    void drawMesh(eng::GpuId, const eng::DrawState&, const eng::Mat4*, const eng::Color*,
                  std::size_t) override {
        draw();
    }
    void drawMeshRanges(eng::GpuId, const eng::DrawState&, const eng::Mat4&, const eng::Color&,
                        const eng::IndexRange* r, std::size_t n) override {
        draw();
        log_->rangeIndices = 0;
        for (std::size_t i = 0; i < n; ++i)
            log_->rangeIndices += r[i].count;
    }
    void drawMeshTriangles(eng::GpuId, const eng::DrawState&, const eng::Mat4&, const eng::Color&,
                           const std::uint32_t* idx, std::size_t n) override {
        draw();
        log_->rangeIndices = n;
        log_->triangleIndices.assign(idx, idx + n);
    }
    void drawDynamic(const eng::Vertex* v, std::size_t nv, const std::uint32_t* idx, std::size_t ni,
                     const eng::DrawState& s) override {
        draw();
        log_->dynamicBlends.push_back(s.blend);
        log_->dynamicVertices.assign(v, v + nv);
        log_->dynamicIndices.assign(idx, idx + ni);
    }
    void endFrame() override { touch(); }
    bool readPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    long drawCalls() const override { return log_->draws; }

private:
    void touch() {
        if (!log_->alive) ++log_->callsAfterDeath;
    }
    void draw() {
        touch();
        ++log_->draws;
        log_->drawVeils.push_back(log_->veil.a);
    }
    std::shared_ptr<BackendLog> log_;
    eng::GpuId next_ = 0;
};

eng::Camera* addCamera() {
    eng::GameObject* o = eng::scene().createObject("Main Camera");
    o->transform().setPosition(eng::Vec3(0, 2, -5));
    return o->addComponent<eng::Camera>();
}

// Particles without a texture of their own are drawn with the render system's own soft dot.
void addParticles() {
    eng::GameObject* o = eng::scene().createObject("Sparks");
    o->transform().setPosition(eng::Vec3(0, 1, 3));
    o->addComponent<eng::ParticleSystem>()->emit(5);
}

eng::SpriteRenderer* addSprite(std::shared_ptr<eng::Texture> texture) {
    eng::GameObject* o = eng::scene().createObject("Sprite");
    o->transform().setPosition(eng::Vec3(0, 1, 3));
    auto* s = o->addComponent<eng::SpriteRenderer>();
    s->texture = std::move(texture);
    return s;
}

TEST(RenderTeardown, GpuResourcesGoBeforeTheirBackendAndNothingReachesItAfter) {
    auto log = std::make_shared<BackendLog>();
    auto kept = eng::Texture::solid(eng::Color(1, 0, 0)); // outlives the context
    {
        eng::Context ctx{1};
        ctx.service<eng::RenderSystem>().setBackend(std::make_unique<ProbeBackend>(log));
        addCamera();
        addParticles();
        addSprite(kept);
        eng::GameObject* sea = eng::scene().createObject("Water"); // large enough to live on the GPU
        sea->transform().setPosition(eng::Vec3(0, 0, 40));
        sea->addComponent<eng::MeshRenderer>(eng::meshes::plane(eng::Vec2(100, 100), 50, 50),
                                             eng::Material::lit());
        for (int i = 0; i < 3; ++i)
            eng::runFrame(ctx, 1.0f / 60.0f);
        ASSERT_GE(log->liveTextures.size(), 2u);
        ASSERT_EQ(log->liveMeshes.size(), 1u);
    }
    EXPECT_FALSE(log->alive);
    // Only the texture the test still holds was on the backend when it went.
    EXPECT_EQ(log->outstandingAtDeath, 1u);
    kept.reset();
    EXPECT_EQ(log->callsAfterDeath, 0);
}

TEST(RenderTeardown, ReplacedBackendLeavesOldIdsBehind) {
    auto first = std::make_shared<BackendLog>(), second = std::make_shared<BackendLog>();
    eng::Context ctx{1};
    auto& rs = ctx.service<eng::RenderSystem>();
    rs.setBackend(std::make_unique<ProbeBackend>(first));
    addCamera();
    addParticles();
    eng::runFrame(ctx, 1.0f / 60.0f);
    rs.setBackend(std::make_unique<ProbeBackend>(second));
    eng::runFrame(ctx, 1.0f / 60.0f);
    EXPECT_EQ(first->callsAfterDeath, 0);
    EXPECT_FALSE(second->liveTextures.empty()); // uploaded again to the new one
}

TEST(RenderBatches, OneDrawPerMaterialOfSmallPropsAndTheSeaOnlyInView) {
    eng::Context ctx{1};
    eng::AppOptions o;
    o.headless = true;
    auto driver = eng::makeHeadlessDriver();
    std::string error;
    ASSERT_TRUE(driver->open(o, error)) << error;
    addCamera();
    auto crate = eng::meshes::box(eng::Vec3(1));
    auto wood = eng::Material::lit(eng::Color(0.7f, 0.5f, 0.3f));
    for (int i = 0; i < 3; ++i) { // drawn together
        eng::GameObject* c = eng::scene().createObject("Crate");
        c->transform().setPosition(eng::Vec3(static_cast<float>(i) * 2 - 2, 0, 6));
        c->addComponent<eng::MeshRenderer>(crate, wood);
    }
    eng::scene().createObject("Buoy")->addComponent<eng::MeshRenderer>(eng::meshes::sphere(0.5f, 8, 6),
                                                                       eng::Material::lit());
    // A sea much wider than the view: drawn in one call, from the parts in view only.
    auto sea = eng::meshes::plane(eng::Vec2(1200, 400), 96, 32);
    ASSERT_FALSE(sea->parts().empty());
    auto log = std::make_shared<BackendLog>();
    ctx.service<eng::RenderSystem>().setBackend(std::make_unique<ProbeBackend>(log));
    eng::GameObject* water = eng::scene().createObject("Water");
    water->transform().setPosition(eng::Vec3(0, 0, 190));
    water->addComponent<eng::MeshRenderer>(
        sea, eng::Material::water(eng::Color(0.2f, 0.6f, 0.9f), eng::Color(0, 0.2f, 0.5f)));
    eng::Input& input = ctx.service<eng::Input>();
    for (long f = 0; f < 4; ++f) {
        driver->pollEvents(input, f);
        eng::runFrame(ctx, driver->frameTime());
        driver->endFrame(f);
    }
    // Crates, buoy (another material), sea and sky.
    EXPECT_EQ(driver->drawCalls(), 4 * 4);
    EXPECT_GT(log->rangeIndices, 0u);
    EXPECT_LT(log->rangeIndices, sea->indices.size() / 2);
    driver->close();
}

// Headless, nothing is built for the draws, but they are counted as a window would make them.
TEST(RenderBatches, TheNullBackendCountsTheDrawsADrawingOneIsGiven) {
    eng::Font::setDefaultFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"); // fonts-dejavu-core
    eng::Context ctx{1};
    addCamera();
    auto crate = eng::meshes::box(eng::Vec3(1));
    auto wood = eng::Material::lit(eng::Color(0.7f, 0.5f, 0.3f));
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* c = eng::scene().createObject("Crate");
        c->transform().setPosition(eng::Vec3(static_cast<float>(i) * 2 - 3, 0, 6));
        // Small props and a large mesh of one material.
        c->addComponent<eng::MeshRenderer>(i == 3 ? eng::meshes::sphere(1.0f, 24, 16) : crate, wood);
    }
    eng::GameObject* water = eng::scene().createObject("Water");
    water->transform().setPosition(eng::Vec3(0, 0, 190));
    water->addComponent<eng::MeshRenderer>(
        eng::meshes::plane(eng::Vec2(1200, 400), 96, 32),
        eng::Material::water(eng::Color(0.2f, 0.6f, 0.9f), eng::Color(0, 0.2f, 0.5f)));
    addSprite(nullptr);
    auto* line = eng::scene().createObject("Rope")->addComponent<eng::LineRenderer>();
    line->setPositions({eng::Vec3(0, 1, 2), eng::Vec3(0, 1, 5), eng::Vec3(1, 1, 8)});
    eng::scene().createObject("Short")->addComponent<eng::LineRenderer>()->setPositions({eng::Vec3(0, 1, 2)});
    eng::GameObject* label = eng::scene().createObject("Label");
    label->transform().setPosition(eng::Vec3(0, 2, 6));
    label->addComponent<eng::TextMesh>()->text = "Level 1";
    eng::scene().createObject("Blank")->addComponent<eng::TextMesh>()->text = "  ";
    eng::GameObject* fx = eng::scene().createObject("Splash");
    fx->transform().setPosition(eng::Vec3(0, 1, 6));
    fx->addComponent<eng::ParticleSystem>()->emit(20);

    auto& rs = ctx.service<eng::RenderSystem>();
    auto log = std::make_shared<BackendLog>();
    rs.setBackend(std::make_unique<ProbeBackend>(log));
    for (int f = 0; f < 3; ++f)
        eng::runFrame(ctx, 0.0f);
    const long drawn = rs.drawCalls();
    rs.setBackend(eng::makeNullBackend());
    for (int f = 0; f < 3; ++f)
        eng::runFrame(ctx, 0.0f);
    // Crates and sphere in one batch plus the sea, the sky, sprite, rope, label and splash.
    EXPECT_EQ(drawn, 3 * 8);
    EXPECT_EQ(rs.drawCalls(), drawn);
}

// A renderer with a far mesh draws it while it stands a few pixels small, and its own mesh near;
// the null backend counts the draws alike.
TEST(RenderBatches, AFarMeshIsDrawnWhileTheMeshStandsAFewPixelsSmall) {
    eng::Context ctx{1};
    addCamera();
    auto nearMesh = eng::meshes::sphere(1.0f, 24, 16), farMesh = eng::meshes::sphere(1.0f, 16, 12);
    auto mat = eng::Material::lit();
    std::vector<eng::Transform*> buoys;
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* o = eng::scene().createObject("Buoy");
        auto* r = o->addComponent<eng::MeshRenderer>(nearMesh, mat);
        r->farMesh = farMesh;
        r->farBelowPixels = 10.0f; // about 140 pixels at 11 units, 4 at 400
        buoys.push_back(&o->transform());
    }
    auto& rs = ctx.service<eng::RenderSystem>();
    struct Case {
        float farZ;
        long draws; // with the sky's
        std::vector<std::size_t> uploaded;
    };
    const Case cases[] = {{400, 3, {nearMesh->shared().vertices.size(), farMesh->shared().vertices.size()}},
                          {8, 2, {nearMesh->shared().vertices.size()}}};
    for (const Case& c : cases) {
        buoys[0]->setPosition(eng::Vec3(0, 0, 6));
        buoys[1]->setPosition(eng::Vec3(c.farZ / 4, 0, c.farZ));
        auto log = std::make_shared<BackendLog>();
        rs.setBackend(std::make_unique<ProbeBackend>(log));
        eng::runFrame(ctx, 0.0f);
        EXPECT_EQ(rs.drawCalls(), c.draws) << c.farZ;
        EXPECT_EQ(log->meshVertexCounts, c.uploaded) << c.farZ;
        rs.setBackend(eng::makeNullBackend());
        eng::runFrame(ctx, 0.0f);
        EXPECT_EQ(rs.drawCalls(), c.draws) << c.farZ;
    }
}

// Small props moved into the world for their batch leave out the faces turned away from the
// camera, which the rasteriser would drop, and the corners only those use: of a crate straight
// ahead one face is drawn, of one above and beside it three, through an orthographic camera
// those of a turned one towards it; of a double-sided one all six.
TEST(RenderBatches, ABatchLeavesOutTheFacesTurnedAwayFromTheCamera) {
    eng::Context ctx{1};
    eng::Camera* cam = addCamera(); // looking along +z
    cam->orthographicSize = 5.0f;
    auto mat = eng::Material::lit();
    eng::GameObject* crate = eng::scene().createObject("Crate");
    crate->addComponent<eng::MeshRenderer>(eng::meshes::box(eng::Vec3(1)), mat);
    auto log = std::make_shared<BackendLog>();
    ctx.service<eng::RenderSystem>().setBackend(std::make_unique<ProbeBackend>(log));
    const struct {
        eng::Vec3 at, turn;
        bool orthographic, doubleSided;
        std::size_t faces;
    } cases[] = {{{0, 2, 6}, {}, false, false, 1},
                 {{3, 5, 6}, {}, false, false, 3},
                 {{0, 2, 6}, {20, 30, 0}, true, false, 3},
                 {{3, 5, 6}, {}, false, true, 6}};
    for (const auto& c : cases) {
        crate->transform().setPosition(c.at);
        crate->transform().setEulerAngles(c.turn);
        cam->orthographic = c.orthographic;
        mat->doubleSided = c.doubleSided;
        log->dynamicIndices.clear();
        eng::runFrame(ctx, 0.0f);
        const auto& v = log->dynamicVertices;
        const auto& idx = log->dynamicIndices;
        ASSERT_EQ(idx.size(), c.faces * 6) << c.at.x << (c.orthographic ? " orthographic" : "");
        EXPECT_EQ(std::set<std::uint32_t>(idx.begin(), idx.end()).size(), v.size())
            << "only the corners of the faces drawn are sent";
        if (c.doubleSided) continue;
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            const eng::Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
            const eng::Vec3 toEye = c.orthographic ? eng::Vec3(0, 0, -1) : cam->transform().position() - a;
            EXPECT_GT(glm::dot(glm::cross(b - a, d - a), toEye), 0.0f)
                << "a face turned away at triangle " << t / 3;
        }
    }
}

// A mesh too large to batch, drawn alone, is given only its faces towards the camera, as the
// rasteriser will see them, turned, scaled or mirrored: each of those, and no other.
TEST(RenderBatches, AMeshDrawnAloneIsGivenOnlyItsFacesTowardsTheCamera) {
    eng::Context ctx{1};
    eng::Camera* cam = addCamera();
    auto ball = eng::meshes::sphere(1.0f, 24, 16);
    eng::GameObject* buoy = eng::scene().createObject("Buoy");
    buoy->addComponent<eng::MeshRenderer>(ball, eng::Material::lit());
    auto log = std::make_shared<BackendLog>();
    ctx.service<eng::RenderSystem>().setBackend(std::make_unique<ProbeBackend>(log));
    const struct {
        eng::Vec3 at, turn, scale;
        bool orthographic;
    } cases[] = {{{0, 2, 6}, {}, {1, 1, 1}, false},
                 {{2, 4, 5}, {10, 70, 0}, {2, 0.5f, 1}, false},
                 {{2, 4, 5}, {10, 70, 0}, {-1.5f, 1, 1}, false},
                 {{1, 2, 6}, {0, 40, 0}, {-1, 1, 1}, true}};
    for (const auto& c : cases) {
        eng::Transform& t = buoy->transform();
        t.setPosition(c.at);
        t.setEulerAngles(c.turn);
        t.setLocalScale(c.scale);
        cam->orthographic = c.orthographic;
        log->triangleIndices.clear();
        eng::runFrame(ctx, 0.0f);
        const auto& s = ball->shared();
        const eng::Mat4 model = t.localToWorld();
        std::vector<bool> kept(s.indices.size() / 3, false);
        for (std::size_t i = 0; i < log->triangleIndices.size(); i += 3)
            for (std::size_t f = 0; f < s.indices.size(); f += 3)
                if (std::equal(s.indices.begin() + static_cast<std::ptrdiff_t>(f),
                               s.indices.begin() + static_cast<std::ptrdiff_t>(f + 3),
                               log->triangleIndices.begin() + static_cast<std::ptrdiff_t>(i)))
                    kept[f / 3] = true;
        std::size_t towards = 0, leftOut = 0, turnedAwayDrawn = 0;
        for (std::size_t f = 0; f < s.indices.size(); f += 3) {
            auto world = [&](std::size_t k) {
                return eng::Vec3(model * eng::Vec4(s.vertices[s.indices[f + k]].position, 1.0f));
            };
            const eng::Vec3 a = world(0), n = glm::normalize(glm::cross(world(1) - a, world(2) - a));
            const eng::Vec3 toEye =
                c.orthographic ? eng::Vec3(0, 0, -1) : glm::normalize(cam->transform().position() - a);
            const float facing = glm::dot(n, toEye);
            leftOut += facing > 0.01f && !kept[f / 3] ? 1 : 0;
            turnedAwayDrawn += facing < -0.01f && kept[f / 3] ? 1 : 0;
            towards += facing > 0 ? 1 : 0;
        }
        EXPECT_EQ(leftOut, 0u) << "case " << &c - cases;
        EXPECT_EQ(turnedAwayDrawn, 0u) << "case " << &c - cases;
        EXPECT_GT(towards, s.indices.size() / 3 / 3);
        EXPECT_EQ(log->triangleIndices.size() % 3, 0u);
    }
}

// Looking for what the near solid things hide costs the CPU: after a look that finds little, the
// next waits 30 frames, then 60, 120 and at most 240; while looks find much, every frame looks.
// A frame that looks leaves the hidden props' batch out.
TEST(RenderBatches, LooksForHiddenThingsLessOftenWhileTheyFindLittle) {
    const struct {
        int behind;
        std::vector<int> looks; // the frames whose draws leave the props behind the crate out
    } cases[] = {{2, {0, 31, 92, 213, 454, 695}}, {9, {}}};
    for (const auto& c : cases) {
        eng::Context ctx{1};
        addCamera();
        eng::GameObject* crate = eng::scene().createObject("Crate");
        crate->transform().setPosition(eng::Vec3(0, 2, 6));
        crate->addComponent<eng::MeshRenderer>(eng::meshes::box(eng::Vec3(4)), eng::Material::lit());
        auto behindMaterial = eng::Material::lit(eng::Color(0.2f, 0.4f, 0.9f));
        for (int k = 0; k < c.behind; ++k) {
            eng::GameObject* o = eng::scene().createObject("Behind");
            o->transform().setPosition(eng::Vec3(-1.0f + 0.25f * static_cast<float>(k), 2, 20));
            o->addComponent<eng::MeshRenderer>(eng::meshes::box(eng::Vec3(0.2f)), behindMaterial);
        }
        auto& rs = ctx.service<eng::RenderSystem>();
        rs.setBackend(std::make_unique<ProbeBackend>(std::make_shared<BackendLog>()));
        std::vector<int> looks;
        for (int f = 0; f < 700; ++f) {
            const long before = rs.drawCalls();
            eng::runFrame(ctx, 0.0f);
            const long draws =
                rs.drawCalls() - before; // the sky, the crate and, unless hidden, the props behind it
            if (draws == 2)
                looks.push_back(f);
            else
                EXPECT_EQ(draws, 3) << f;
        }
        if (c.looks.empty()) {
            EXPECT_EQ(looks.size(), 700u) << "every frame looks";
        } else {
            EXPECT_EQ(looks, c.looks);
        }
    }
}

// An orthographic view does not shrink with distance: a crate before it is drawn, near or far,
// by a drawing backend and counted alike by the null one.
TEST(RenderBatches, AnOrthographicCameraDrawsTheMeshesInItsView) {
    eng::Context ctx{1};
    eng::Camera* cam = addCamera();
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    eng::GameObject* crate = eng::scene().createObject("Crate");
    crate->transform().setPosition(eng::Vec3(0, 2, 400)); // far: under a pixel were it seen in perspective
    crate->addComponent<eng::MeshRenderer>(eng::meshes::box(eng::Vec3(1)), eng::Material::lit());
    auto& rs = ctx.service<eng::RenderSystem>();
    auto framesDrawn = [&](bool withCrate) {
        crate->setActive(withCrate);
        const long before = rs.drawCalls();
        eng::runFrame(ctx, 0.0f);
        return rs.drawCalls() - before;
    };
    rs.setBackend(std::make_unique<ProbeBackend>(std::make_shared<BackendLog>()));
    EXPECT_EQ(framesDrawn(true), framesDrawn(false) + 1);
    rs.setBackend(eng::makeNullBackend());
    EXPECT_EQ(framesDrawn(true), framesDrawn(false) + 1);
}

// A sprite drawn as coloured triangles: the whole ones without blending while the sprite is
// opaque, then the soft ones blended; the null backend counts the same two draws.
TEST(RenderSprites, AShapeDrawsItsWholePartWithoutBlendingWhileOpaque) {
    eng::Context ctx{1};
    addCamera();
    auto shape = std::make_shared<eng::SpriteShape>();
    const std::uint32_t white = eng::packColor(eng::Color::white()),
                        clear = eng::packColor(eng::Color::clear());
    shape->corners = {{{0, 0}, white}, {{1, 0}, white}, {{1, 1}, white}, {{0, 1}, clear}};
    shape->solid = {0, 1, 2};
    shape->soft = {0, 2, 3};
    eng::SpriteRenderer* sprite = addSprite(nullptr);
    sprite->shape = shape;
    auto& rs = ctx.service<eng::RenderSystem>();
    auto log = std::make_shared<BackendLog>();
    rs.setBackend(std::make_unique<ProbeBackend>(log));
    using eng::BlendMode;
    const struct {
        float alpha;
        std::vector<BlendMode> blends;
    } cases[] = {{1.0f, {BlendMode::Opaque, BlendMode::Alpha}},
                 {0.5f, {BlendMode::Alpha, BlendMode::Alpha}},
                 {0.0f, {}}};
    for (const auto& c : cases) {
        sprite->color.a = c.alpha;
        log->dynamicBlends.clear();
        const long before = rs.drawCalls();
        eng::runFrame(ctx, 0.0f);
        EXPECT_EQ(log->dynamicBlends, c.blends) << c.alpha;
        EXPECT_EQ(rs.drawCalls() - before, static_cast<long>(c.blends.size()) + 1) << c.alpha; // and the sky
    }
    rs.setBackend(eng::makeNullBackend());
    for (const auto& c : cases) {
        sprite->color.a = c.alpha;
        const long before = rs.drawCalls();
        eng::runFrame(ctx, 0.0f);
        EXPECT_EQ(rs.drawCalls() - before, static_cast<long>(c.blends.size()) + 1) << c.alpha;
    }
}

// A thin line is never thinner on screen than about a pixel and a half: far off it is drawn that
// wide and fainter by as much; near, as it is.
TEST(RenderTrails, AThinLineFarOffIsWidenedToAboutAPixelAndFaded) {
    eng::Context ctx{1};
    addCamera(); // at (0, 2, -5), looking along +z
    auto* line = eng::scene().createObject("Rope")->addComponent<eng::LineRenderer>();
    line->startWidth = line->endWidth = 0.05f;
    auto& rs = ctx.service<eng::RenderSystem>();
    auto log = std::make_shared<BackendLog>();
    rs.setBackend(std::make_unique<ProbeBackend>(log));
    struct Case {
        float z;
        bool widened;
    } cases[] = {{-3.0f, false}, {400.0f, true}};
    for (const Case& c : cases) {
        line->setPositions({eng::Vec3(-1, 2, c.z), eng::Vec3(1, 2, c.z)});
        eng::runFrame(ctx, 0.0f);
        const auto& v = log->dynamicVertices;
        ASSERT_EQ(v.size(), 4u) << c.z;
        const float width = glm::distance(v[0].position, v[1].position),
                    alpha = eng::unpackColor(v[0].rgba).a;
        if (c.widened) {
            EXPECT_GT(width, 0.2f) << c.z;
            EXPECT_LT(alpha, 0.25f) << c.z;
            EXPECT_NEAR(width * alpha, 0.05f, 0.01f) << "as much ink as the thin line: " << c.z;
        } else {
            EXPECT_NEAR(width, 0.05f, 1e-4f) << c.z;
            EXPECT_EQ(alpha, 1.0f) << c.z;
        }
    }
}

// A wake laid along +z, drawn as foam on a surface 0.5 high: level, lying on the surface, clear at
// its sides, and thinning out from the newest points to the oldest.
TEST(RenderTrails, FoamLiesOnTheSurfaceClearAtItsSidesAndThinsWithAge) {
    eng::Context ctx{1};
    addCamera();
    eng::GameObject* o = eng::scene().createObject("Ski");
    auto* trail = o->addComponent<eng::TrailRenderer>();
    trail->time = 100;
    trail->emitting = false;
    trail->foamLanes = 4;
    trail->startWidth = trail->endWidth = 1.0f;
    trail->startColor = trail->endColor = eng::Color::white();
    trail->surface = [](eng::Vec2) { return std::optional<float>(0.5f); };
    constexpr int kPoints = 40;
    for (int i = 0; i < kPoints; ++i)
        trail->addPosition(eng::Vec3(0, 0, static_cast<float>(i) * 0.25f));
    auto& rs = ctx.service<eng::RenderSystem>();
    auto log = std::make_shared<BackendLog>();
    rs.setBackend(std::make_unique<ProbeBackend>(log));
    eng::runFrame(ctx, 0.0f);
    const auto& v = log->dynamicVertices;
    ASSERT_EQ(v.size(), static_cast<std::size_t>(kPoints * 5));
    EXPECT_EQ(log->dynamicIndices.size(), static_cast<std::size_t>((kPoints - 1) * 4 * 6));
    float newer = 0, older = 0;
    for (int i = 0; i < kPoints; ++i)
        for (int k = 0; k < 5; ++k) {
            const eng::Vertex& c = v[static_cast<std::size_t>(i * 5 + k)];
            EXPECT_NEAR(c.position.y, 0.54f, 1e-4f) << "on the surface, a little above it";
            EXPECT_NEAR(c.position.x, -0.5f + 0.25f * static_cast<float>(k), 1e-4f) << "level across the way";
            const float a = eng::unpackColor(c.rgba).a;
            if (k == 0 || k == 4) {
                EXPECT_EQ(a, 0.0f) << "clear at the sides";
            }
            (i < kPoints / 2 ? older : newer) += a;
        }
    EXPECT_GT(newer, older * 1.5f) << "old foam breaks up";
    EXPECT_GT(older, 0.0f);
}

TEST(TextureRows, HalvedWhileTheRowsInUseFit) {
    const struct {
        int height, inUse, stored;
    } cases[] = {{1024, 0, 1},       {1024, 100, 128}, {1024, 128, 128}, {1024, 129, 256}, {1024, 1024, 1024},
                 {1024, 5000, 1024}, {360, 100, 180},  {360, 90, 90},    {360, 45, 45},    {360, 44, 45}};
    for (const auto& c : cases) {
        eng::Texture t(4, c.height, eng::TextureFormat::RG8);
        EXPECT_EQ(t.storedRows(), c.height) << "all rows unless told";
        t.setRowsInUse(c.inUse);
        EXPECT_EQ(t.storedRows(), c.stored) << c.height << " " << c.inUse;
    }
}

// The GPU is given the rows in use alone; a texture that outgrows them is made again, taller.
TEST(TextureRows, TheGpuIsGivenTheRowsInUseAndATallerTextureOnceTheyGrow) {
    eng::Context ctx{1};
    addCamera();
    auto texture = std::make_shared<eng::Texture>(64, 1024, eng::TextureFormat::RG8);
    texture->setRowsInUse(100);
    addSprite(texture);
    auto& rs = ctx.service<eng::RenderSystem>();
    auto log = std::make_shared<BackendLog>();
    rs.setBackend(std::make_unique<ProbeBackend>(log));
    auto madeTall = [&] {
        std::vector<int> rows;
        for (const auto& [height, stored] : log->textureRows)
            if (height == 1024) rows.push_back(stored);
        return rows;
    };
    eng::runFrame(ctx, 0.0f);
    EXPECT_EQ(madeTall(), std::vector<int>{128});
    const std::size_t live = log->liveTextures.size();
    texture->setRowsInUse(120); // still within them
    texture->apply();
    eng::runFrame(ctx, 0.0f);
    EXPECT_EQ(madeTall(), std::vector<int>{128});
    texture->setRowsInUse(300);
    texture->apply();
    eng::runFrame(ctx, 0.0f);
    EXPECT_EQ(madeTall(), (std::vector<int>{128, 512}));
    EXPECT_EQ(log->liveTextures.size(), live) << "the shorter one is let go";
}

// The glyph atlas's rows in use hold every glyph laid out and the clear gutter above it, and
// a few lines of text take few of its rows.
TEST(TextureRows, TheGlyphAtlasUsesTheRowsItsGlyphsFill) {
    eng::Font font("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"); // fonts-dejavu-core
    ASSERT_TRUE(font.ok());
    EXPECT_EQ(font.atlas().storedRows(), 1);
    std::vector<eng::Font::Quad> quads;
    font.layout("TOLLIMERE\nLevel 12 of 40\nabcdefghijklmnopqrstuvwxyz 0123456789", 1.0f,
                eng::TextAlignment::Left, quads);
    ASSERT_FALSE(quads.empty());
    float top = 0;
    for (const auto& q : quads)
        top = std::max(top, q.uvMax.y);
    const int rows = font.atlas().rowsInUse(), height = font.atlas().height();
    EXPECT_GE(rows, static_cast<int>(top * static_cast<float>(height)) + 2);
    EXPECT_LE(rows, static_cast<int>(top * static_cast<float>(height)) + 2 + font.padding() * 2);
    EXPECT_LT(font.atlas().storedRows(), height / 2);
}

// A painted texture lets its pixels go once the GPU has them, and paints the same ones again
// when they are read or another backend needs them; changed, it keeps them from then on.
TEST(TexturePainted, LetsItsPixelsGoOnceDrawnAndPaintsTheSameOnesWhenWanted) {
    eng::Context ctx{1};
    addCamera();
    int paints = 0;
    auto texture = eng::Texture::painted(5, 3, [&paints](eng::Texture::Pixels& px) {
        ++paints;
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] = static_cast<std::uint8_t>(i * 7 + 1);
    });
    const std::vector<std::uint8_t> picture(texture->pixels().begin(), texture->pixels().end());
    ASSERT_EQ(picture.size(), 5u * 3u * 4u);
    EXPECT_EQ(paints, 1);
    addSprite(texture);
    auto& rs = ctx.service<eng::RenderSystem>();
    auto first = std::make_shared<BackendLog>();
    rs.setBackend(std::make_unique<ProbeBackend>(first));
    eng::runFrame(ctx, 0.0f);
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(first->smallTextures, std::vector<std::vector<std::uint8_t>>{picture});
    const eng::Color corner = texture->getPixel(4, 2); // read back: painted again
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(eng::packColor(corner), eng::packColor({picture[56] / 255.0f, picture[57] / 255.0f,
                                                      picture[58] / 255.0f, picture[59] / 255.0f}));
    eng::runFrame(ctx, 0.0f);
    EXPECT_FALSE(texture->holdsPixels()) << "let go again at its next draw";
    EXPECT_EQ(first->smallTextures.size(), 1u) << "the GPU still has them";
    auto second = std::make_shared<BackendLog>();
    rs.setBackend(std::make_unique<ProbeBackend>(second));
    eng::runFrame(ctx, 0.0f);
    EXPECT_EQ(paints, 3);
    EXPECT_EQ(second->smallTextures, std::vector<std::vector<std::uint8_t>>{picture});
    texture->setPixel(0, 0, eng::Color::white());
    texture->apply();
    eng::runFrame(ctx, 0.0f);
    EXPECT_TRUE(texture->holdsPixels());
    EXPECT_EQ(paints, 4);
    EXPECT_EQ(eng::packColor(texture->getPixel(0, 0)), eng::packColor(eng::Color::white()));
    EXPECT_EQ(texture->pixels()[4], picture[4]);
}

// Two interface quads, one behind the veil's depth and one in front of it.
class TwoQuads : public eng::Component {
public:
    void onGui() override {
        eng::gui::setDepth(5);
        eng::gui::drawRect(eng::Rect(0, 0, 100, 100), eng::Color(1, 0, 0, 1));
        eng::gui::setDepth(-20);
        eng::gui::drawRect(eng::Rect(0, 0, 50, 50), eng::Color(0, 1, 0, 1));
    }
};

// A camera, a sprite and the two quads, drawn through a probe.
class RenderVeil : public ::testing::Test {
protected:
    void SetUp() override {
        addCamera()->clearFlags = eng::Camera::ClearFlags::SolidColor;
        addSprite(nullptr);
        eng::scene().createObject("Quads")->addComponent<TwoQuads>();
        rs.setBackend(std::make_unique<ProbeBackend>(log));
    }
    eng::Context ctx{1};
    eng::RenderSystem& rs = ctx.service<eng::RenderSystem>();
    std::shared_ptr<BackendLog> log = std::make_shared<BackendLog>();
};

// The veil of a frame is mixed in by the cameras (their clear colour too) and by the interface
// drawn behind its depth, not by what is in front of it, and it lasts for that frame only.
TEST_F(RenderVeil, ReachesTheCamerasAndTheGuiBehindItForOneFrame) {
    const eng::Color half(0, 0, 0, 0.5f);
    rs.setVeil(-10, half);
    eng::runFrame(ctx, 0.0f);
    // The sprite, then the quad behind and the quad in front.
    EXPECT_EQ(log->drawVeils, (std::vector<float>{0.5f, 0.5f, 0.0f}));
    ASSERT_FALSE(log->clears.empty());
    const eng::Color background = eng::scene().findComponent<eng::Camera>()->backgroundColor;
    EXPECT_NEAR(log->clears.back().r, background.r * 0.5f, 1e-6f);
    EXPECT_NEAR(log->clears.back().b, background.b * 0.5f, 1e-6f);
    log->drawVeils.clear();
    log->clears.clear();
    eng::runFrame(ctx, 0.0f);
    EXPECT_EQ(log->drawVeils, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    ASSERT_FALSE(log->clears.empty());
    EXPECT_EQ(log->clears.back(), background);
}

// A veil that lets nothing through stands for everything behind it: the framebuffer is cleared to
// its colour, and only the interface in front of it is drawn.
TEST_F(RenderVeil, AWholeVeilLeavesOutWhatItCovers) {
    const eng::Color night(0.1f, 0.0f, 0.2f, 1.0f);
    rs.setVeil(-10, night);
    eng::runFrame(ctx, 0.0f);
    EXPECT_EQ(log->drawVeils, std::vector<float>{0.0f}) << "the quad in front alone";
    ASSERT_EQ(log->clears.size(), 1u);
    EXPECT_EQ(log->clears.back(), night);
    log->drawVeils.clear();
    rs.setVeil(-10, eng::Color(night.r, night.g, night.b, 0.99f)); // something still shows through
    eng::runFrame(ctx, 0.0f);
    EXPECT_EQ(log->drawVeils, (std::vector<float>{0.99f, 0.99f, 0.0f}));
}

eng::Bounds grown(eng::Bounds b) {
    b.extents += eng::Vec3(1e-3f);
    return b;
}

TEST(MeshParts, CoverEveryTriangleOnceInOrderWithinTheirBounds) {
    auto sea = eng::meshes::plane(eng::Vec2(90, 460), 45, 230);
    const auto& parts = sea->parts();
    ASSERT_GT(parts.size(), 1u);
    std::uint32_t next = 0;
    for (const auto& p : parts) {
        EXPECT_EQ(p.range.first, next);
        next += p.range.count;
        for (std::uint32_t i = p.range.first; i < p.range.first + p.range.count; ++i)
            EXPECT_TRUE(grown(p.bounds).contains(sea->vertices[sea->indices[i]].position)) << i;
        // Compact patches, not strips across the whole sea.
        EXPECT_LT(p.bounds.size().x * p.bounds.size().z, 90.0f * 460.0f / 8);
    }
    EXPECT_EQ(next, sea->indices.size());
    EXPECT_TRUE(eng::meshes::box(eng::Vec3(1))->parts().empty());
}

TEST(MeshUpload, CornersSharedOnTheGpuAsTheTrianglesAllow) {
    auto log = std::make_shared<BackendLog>();
    eng::Context ctx{1};
    ctx.service<eng::RenderSystem>().setBackend(std::make_unique<ProbeBackend>(log));
    struct Case {
        std::shared_ptr<eng::Mesh> mesh;
        std::size_t gpuVertices;
    };
    const Case cases[] = {
        {eng::meshes::plane(eng::Vec2(4, 6), 4, 6), 5 * 7}, // one corner per grid point
        {eng::meshes::box(eng::Vec3(1)), 6 * 4},            // faces keep their own normals
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.mesh->gpuId(), 0u);
        EXPECT_EQ(log->meshVertexCounts.back(), c.gpuVertices) << c.mesh->name;
    }
}

// What a triangle is made of, corner by corner, bytewise.
std::vector<std::array<std::uint32_t, 9>> cornersOf(const eng::Mesh& m) {
    std::vector<std::array<std::uint32_t, 9>> out(m.indices.size());
    for (std::size_t i = 0; i < m.indices.size(); ++i)
        std::memcpy(out[i].data(), &m.vertices[m.indices[i]], sizeof(eng::Vertex));
    return out;
}

TEST(MeshUpload, ADrawnMeshKeepsOneCopyOfTheSameTrianglesAndTakesChangesAfter) {
    auto log = std::make_shared<BackendLog>();
    eng::Context ctx{1};
    ctx.service<eng::RenderSystem>().setBackend(std::make_unique<ProbeBackend>(log));
    for (auto mesh : {eng::meshes::plane(eng::Vec2(90, 460), 45, 230), eng::meshes::box(eng::Vec3(1))}) {
        const auto corners = cornersOf(*mesh);
        const eng::Bounds bounds = mesh->bounds();
        const auto parts = mesh->parts();
        const std::uint64_t version = mesh->version();
        ASSERT_NE(mesh->gpuId(), 0u);
        // Only the shared corners are left, and every triangle reads as it did.
        EXPECT_EQ(mesh->vertices.size(), log->meshVertexCounts.back()) << mesh->name;
        EXPECT_LT(mesh->vertices.size(), corners.size()) << mesh->name;
        EXPECT_EQ(cornersOf(*mesh), corners) << mesh->name;
        EXPECT_EQ(mesh->version(), version) << "nothing to upload again";
        EXPECT_EQ(mesh->bounds().center, bounds.center);
        EXPECT_EQ(mesh->bounds().extents, bounds.extents);
        ASSERT_EQ(mesh->parts().size(), parts.size());
        for (std::size_t k = 0; k < parts.size(); ++k) {
            EXPECT_EQ(mesh->parts()[k].range.first, parts[k].range.first);
            EXPECT_EQ(mesh->parts()[k].range.count, parts[k].range.count);
        }
        // A change afterwards is drawn: uploaded again, shared as before.
        const std::size_t uploads = log->meshVertexCounts.size();
        mesh->setColor(eng::Color(1, 0, 0, 1));
        ASSERT_NE(mesh->gpuId(), 0u);
        ASSERT_EQ(log->meshVertexCounts.size(), uploads + 1);
        EXPECT_EQ(log->meshVertexCounts.back(), mesh->vertices.size());
        for (const auto& v : mesh->vertices)
            EXPECT_EQ(v.rgba, eng::packColor(eng::Color(1, 0, 0, 1)));
    }
}

} // namespace
