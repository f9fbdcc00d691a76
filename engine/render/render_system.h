#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {

class Renderer;
class MeshRenderer;
class Material;
class Mesh;
class Texture;
struct RenderSettings;
namespace gui {
struct Style;
}

// Draws the frame: every camera by depth, then the GUI pass. A service of the context; it draws
// through the null backend until a window driver gives it a real one.
class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    // Changes whenever the backend does: GPU ids made by an older backend are void.
    std::uint64_t generation() const { return generation_; }
    static RenderSystem* live(); // the current context's, if any

    // The framebuffer, and where the virtual screen sits in it (letterboxed), in framebuffer pixels.
    void setOutput(int framebufferWidth, int framebufferHeight);
    Rect screenArea() const { return screenArea_; }

    // Step 7 of the frame: the cameras by depth, then the GUI pass around the scene's onGui hooks.
    void renderCameras();
    // While an opaque cover fills the whole screen (a boot splash), the cameras draw nothing: the
    // frame is only cleared to black, before the GUI pass draws the cover.
    void setWorldHidden(bool hidden) { worldHidden_ = hidden; }
    bool worldHidden() const { return worldHidden_; }
    // A full-screen veil for this frame, set before the cameras draw and gone after the GUI pass:
    // the cameras and the GUI drawn behind `depth` are seen through `color` (its alpha: how much),
    // the picture of a quad of that colour drawn at that GUI depth. Each draw mixes it in, so no
    // pixel of the screen is blended a second time for it.
    void setVeil(int depth, const Color& color);
    void beginGui();
    void endGui();

    long drawCalls() const { return backend_->drawCalls(); }

    // Screen captures: written by the window driver after the frame is drawn, `superSize` times
    // the window's size (nearest-pixel scaling); headless there is nothing to capture.
    void requestScreenshot(std::string path, int superSize = 1) {
        shots_.push_back({std::move(path), superSize});
    }
    struct ScreenshotRequest {
        std::string path;
        int superSize = 1;
    };
    std::vector<ScreenshotRequest> takeScreenshotRequests() { return std::exchange(shots_, {}); }

    // Registered by Renderer::awake and Camera::awake; dead ones are dropped as they are met.
    void add(Renderer* r);
    void add(Camera* c);
    const std::vector<Camera*>& sortedCameras();

    // Used by the GUI functions: draws of the current pass, in virtual-screen pixels from the top-left.
    void guiQuad(int depth, const Rect& r, const Color& tint, const Texture* texture);
    void guiText(int depth, const Rect& r, std::string_view text, const gui::Style& style, const Color& tint);
    // Later GUI draws are clipped to this rectangle (none: the whole screen), with an offset for scrolling.
    void guiClip(const Rect* clip, Vec2 offset = Vec2(0));

private:
    void drawTransparent(int kind, Renderer* r, const Material* mat, Mesh* mesh, const Mat4& model,
                         const Color& tint);
    void countDraws(const Camera& cam, float pixelsAtOne);
    // The backend first: it must outlive the textures and meshes in impl_.
    std::unique_ptr<RenderBackend> backend_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint64_t generation_ = 1;
    Rect screenArea_{0, 0, 768, 1024};
    int fbWidth_ = 0, fbHeight_ = 0;
    bool worldHidden_ = false;
    int veilDepth_ = 0;
    Color veil_{0, 0, 0, 0};
    // The veil lets nothing through, and pixels are drawn: what lies behind it need not be (a
    // backend that only counts draws still counts them).
    bool veilCoversAll() const;
    std::vector<Ref<Component>> renderers_;
    std::vector<Ref<Component>> cameras_;
    std::vector<Camera*> sorted_;
    std::vector<ScreenshotRequest> shots_;
};

} // namespace eng
