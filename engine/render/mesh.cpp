#include "engine/render/mesh.h"

#include "engine/render/render_system.h"

namespace eng {

Mesh::~Mesh() {
    if (RenderSystem* rs = RenderSystem::live(); gpu_ && rs && rs->generation() == backendGeneration_)
        rs->backend().destroyMesh(gpu_);
}

void Mesh::apply() {
    if (vertices.empty()) {
        bounds_ = Bounds();
    } else {
        Vec3 mn = vertices[0].position, mx = mn;
        for (const auto& v : vertices) {
            mn = glm::min(mn, v.position);
            mx = glm::max(mx, v.position);
        }
        bounds_ = boundsFromMinMax(mn, mx);
    }
    ++version_;
}

void Mesh::setColor(const Color& c) {
    std::uint32_t p = packColor(c);
    for (auto& v : vertices) v.rgba = p;
    ++version_;
}

void Mesh::append(const Mesh& other, const Mat4& m) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vertex v : other.vertices) {
        v.position = Vec3(m * Vec4(v.position, 1.0f));
        v.normal = glm::normalize(nm * v.normal);
        vertices.push_back(v);
    }
    for (auto i : other.indices) indices.push_back(base + i);
    apply();
}

GpuId Mesh::gpuId() {
    RenderSystem* rs = RenderSystem::live();
    if (!rs || indices.empty()) return 0;
    RenderBackend& b = rs->backend();
    if (backendGeneration_ != rs->generation()) {
        gpu_ = 0;
        backendGeneration_ = rs->generation();
    }
    if (gpu_ && uploaded_ != version_) {
        b.destroyMesh(gpu_);
        gpu_ = 0;
    }
    if (!gpu_) {
        gpu_ = b.createMesh(vertices.data(), vertices.size(), indices.data(), indices.size());
        uploaded_ = version_;
    }
    return gpu_;
}

} // namespace eng
