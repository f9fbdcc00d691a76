#pragma once
// The one narrow interface every drawing goes through: an OpenGL 3.3 backend in a window,
// a null backend headless. Everything above it (cameras, renderers, the GUI pass) is the same
// code in both drivers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

using GpuId = std::uint32_t; // 0: none

// The single vertex layout: 36 bytes.
struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
    std::uint32_t rgba = 0xffffffffu; // r in the lowest byte
};
std::uint32_t packColor(const Color& c);
Color unpackColor(std::uint32_t rgba);

enum class ShaderKind : std::uint8_t {
    Lit,   // one directional light, ambient, fog, vertex colour, optional texture
    Unlit, // colour x vertex colour x texture (sprites, lines, trails, particles, the GUI)
    Water, // lit, with waves moved in the vertex shader and faceted normals
    Text,  // glyph atlas with its outline distances baked in
};
enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive };
// RG8: two channels, read as they are (the glyph atlas: coverage and nearness to the glyph).
enum class TextureFormat : std::uint8_t { RGBA8, Alpha8, RG8 };

// How one draw is shaded.
struct DrawState {
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    bool cullBack = true;
    bool fog = true;
    Color color{1, 1, 1, 1};
    GpuId texture = 0;
    // Water: (wave height, wave length, wave speed, foam); Text: (outline width in texels, the atlas's
    // padding in texels, 0, 0).
    Vec4 params{0, 0, 0, 0};
    Color color2{0, 0, 0, 1}; // water: deep colour; text: outline colour
    // Scissor in framebuffer pixels (x, y from the bottom-left, w, h); w <= 0: none.
    Vec4 scissor{0, 0, 0, 0};
    // Water: the calm circles (x, z, radius, shore width), from the material, valid for the frame.
    const Vec4* calm = nullptr;
    std::size_t calmCount = 0;
};

// A run of a mesh's indices: `count` of them from `first`.
struct IndexRange {
    std::uint32_t first = 0, count = 0;
};

// What a camera sees with: set once per camera.
struct ViewParams {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0, 0, 0};
    Vec3 lightDirection{0, -1, 0}; // the way the light travels
    Color lightColor{1, 1, 1, 1};
    Color ambient{0.4f, 0.4f, 0.4f, 1};
    Color fogColor{0.7f, 0.8f, 0.9f, 1};
    float fogStart = 50, fogEnd = 300;
    float time = 0; // seconds, for the water's waves
    // A full-screen veil that every draw of the view mixes in at its end (alpha: how much), the
    // picture of a quad of this colour blended over the lot afterwards.
    Color veil{0, 0, 0, 0};
};

// The backend. Ids come from create calls; 0 is never a valid id.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool drawsPixels() const = 0;

    // A frame on a framebuffer of this many pixels.
    virtual void beginFrame(int width, int height) = 0;
    virtual void setViewport(int x, int y, int width, int height) = 0;
    virtual void clear(bool color, const Color& c, bool depth) = 0;
    virtual void setView(const ViewParams& view) = 0;
    // The sky behind everything drawn so far (depth-tested at the far plane): a gradient by the
    // elevation of each pixel's view ray, from below the horizon through the horizon to the zenith.
    // Where the view looks far enough down it may leave the pixels as cleared: clear to `bottom`.
    virtual void drawSky(const Color& top, const Color& horizon, const Color& bottom) = 0;

    virtual GpuId createMesh(const Vertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                             std::size_t indexCount) = 0;
    virtual void destroyMesh(GpuId mesh) = 0;
    // A texture `height` rows tall of which only the bottom `storedRows` are given (and kept): the
    // others are clear and never read. Draws read it as the whole texture.
    virtual GpuId createTexture(int width, int height, int storedRows, TextureFormat format,
                                const std::uint8_t* pixels, bool filter) = 0;
    virtual void updateTexture(GpuId texture, int x, int y, int width, int height,
                               const std::uint8_t* pixels) = 0;
    virtual void destroyTexture(GpuId texture) = 0;
    // Binds the texture and lets `write` fill it through the graphics API itself (a browser copying
    // a video element's picture into it on the GPU); false, and nothing called, without it.
    virtual bool writeTexture(GpuId, const std::function<void()>&) { return false; }

    // One draw of `instances` copies of a mesh, each with its model matrix and tint.
    virtual void drawMesh(GpuId mesh, const DrawState& state, const Mat4* models, const Color* tints,
                          std::size_t instances) = 0;
    // One draw of some runs of a mesh's triangles (the parts in view), once, at `model` with `tint`.
    virtual void drawMeshRanges(GpuId mesh, const DrawState& state, const Mat4& model, const Color& tint,
                                const IndexRange* ranges, std::size_t rangeCount) = 0;
    // One draw of a mesh's vertices through triangles chosen this frame (a grid with its far rows
    // merged), once, at `model` with `tint`.
    virtual void drawMeshTriangles(GpuId mesh, const DrawState& state, const Mat4& model, const Color& tint,
                                   const std::uint32_t* indices, std::size_t indexCount) = 0;
    // Geometry built this frame (sprites, text, lines, trails, particles, the GUI), already in
    // the space of the current view.
    virtual void drawDynamic(const Vertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                             std::size_t indexCount, const DrawState& state) = 0;

    virtual void endFrame() = 0;
    // The last frame's pixels, rows from the top, RGBA; false when there are none.
    virtual bool readPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) = 0;
    // Draw calls issued since the backend was made.
    virtual long drawCalls() const = 0;
    // Makes every mesh and texture again, under the same ids, after the GPU lost them all (a
    // browser's lost WebGL context, given back); false when it cannot.
    virtual bool restore() { return false; }
    // Texture uploads after creation (video pictures, changed atlases) since the backend was made.
    virtual long textureUpdates() const { return 0; }
    // What a frame's pixels cost, counted by the driver: pixel shader runs and samples that passed
    // the depth test, each per pixel of the framebuffer. Counting is asked for before a frame;
    // false when this backend or its driver cannot count.
    struct ShadingCount {
        double shaded = 0, depthPassed = 0;
    };
    virtual bool countShading() { return false; }
    // The last frame's count, once its pixels are drawn (waiting for them); false when none was counted.
    virtual bool lastShading(ShadingCount& count) {
        (void)count;
        return false;
    }
};

std::unique_ptr<RenderBackend> makeNullBackend();
// Needs a current OpenGL 3.3 core context; none when the shaders do not build.
std::unique_ptr<RenderBackend> makeGlBackend(std::string* error = nullptr);

} // namespace eng
