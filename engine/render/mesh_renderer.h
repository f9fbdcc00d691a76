#pragma once
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_component.h"

namespace eng {

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    // The shared material.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownMaterial_ = false;
    }
    // This renderer's own copy of the material, made on first use.
    Material& materialInstance();

    // A per-object colour multiplied over the material's (like a property block); draws stay batched.
    const Color& tint() const { return tint_; }
    void setTint(const Color& c) { tint_ = c; }

    Bounds bounds() const override;

    // Drawn instead of the mesh while the mesh's bounds would stand under `farBelowPixels` pixels
    // in radius on the screen: fewer triangles for what is only seen from afar. Its bounds are
    // the mesh's.
    std::shared_ptr<Mesh> farMesh;
    float farBelowPixels = 0;

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    // The world bounds as of a transform stamp, for this mesh at this version.
    mutable Bounds worldBounds_;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable std::uint64_t boundsVersion_ = 0, boundsAt_ = 0;
    bool ownMaterial_ = false;
    Color tint_{1, 1, 1, 1};
};

} // namespace eng
