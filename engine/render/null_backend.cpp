/*
 * Stands in for a real graphics backend by handing out ids and counting calls, without storing or
 * drawing anything. Callers run their usual path of create, draw and destroy, then read the totals
 * through drawCalls() and textureUpdates(). The totals grow for the backend's whole life;
 * beginFrame() does not reset them.
 */
#include "engine/render/renderer.h"

namespace eng {
namespace {

// Headless: keeps ids and counts draws, draws nothing.
class NullBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    // Makes Mesh::gpuId() skip the welding and pass null arrays with zero counts.
    bool drawsPixels() const override { return false; }
    void beginFrame(int, int) override {}
    void setViewport(int, int, int, int) override {}
    void clear(bool, const Color&, bool) override {}
    void setView(const ViewParams&) override {}
    void drawSky(const Color&, const Color&, const Color&) override { ++draws_; }
    GpuId createMesh(const Vertex*, std::size_t, const std::uint32_t*, std::size_t) override {
        // Ids start at 1, as Mesh::gpuId() takes 0 for no mesh. Textures draw from the same
        // counter, so no id is given out twice.
        return ++next_;
    }
    void destroyMesh(GpuId) override {}
    GpuId createTexture(int, int, int, TextureFormat, const std::uint8_t*, bool) override { return ++next_; }
    void updateTexture(GpuId, int, int, int, int, const std::uint8_t*) override { ++updates_; }
    void destroyTexture(GpuId) override {}
    void drawMesh(GpuId, const DrawState&, const Mat4*, const Color*, std::size_t) override { ++draws_; }
    void drawMeshRanges(GpuId, const DrawState&, const Mat4&, const Color&, const IndexRange*,
                        std::size_t n) override {
        // An empty list draws nothing and is not counted; several ranges count as one call.
        if (n) ++draws_;
    }
    void drawMeshTriangles(GpuId, const DrawState&, const Mat4&, const Color&, const std::uint32_t*,
                           std::size_t n) override {
        if (n) ++draws_;
    }
    void drawDynamic(const Vertex*, std::size_t, const std::uint32_t*, std::size_t,
                     const DrawState&) override {
        ++draws_;
    }
    void endFrame() override {}
    bool readPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    long drawCalls() const override { return draws_; }
    long textureUpdates() const override { return updates_; }

private:
    GpuId next_ = 0;
    long draws_ = 0;
    long updates_ = 0;
};

} // namespace

std::unique_ptr<RenderBackend> makeNullBackend() {
    return std::make_unique<NullBackend>();
}

} // namespace eng
