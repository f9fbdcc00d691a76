/*
 * Makes the building blocks of the procedural props: two shared materials, posed child objects,
 * matrices for merging meshes and a lumpy rock. mPart starts from mNode and adds a scale and a
 * renderer with the mLit material, so parts differ by vertex colour and not by material. mPose
 * gives a matrix and no object, for pieces baked into a larger mesh.
 */
#include "content/art/clArt.h"

#include <cmath>

#include "engine/core/portable_math.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace clArt {

const std::shared_ptr<eng::Material>& mLit() {
    static const auto m = eng::Material::lit(eng::Color::white());
    return m;
}

const std::shared_ptr<eng::Material>& mTransparent() {
    static const auto m = [] {
        auto mat = eng::Material::unlit(eng::Color::white());
        mat->transparent = true;
        return mat;
    }();
    return m;
}

eng::GameObject& mNode(eng::GameObject& aParent, const std::string& aName, const eng::Vec3& aPosition,
                       const eng::Vec3& aEuler) {
    eng::GameObject* obj = aParent.scene().createObject(aName, &aParent.transform());
    obj->transform().setLocalPosition(aPosition);
    obj->transform().setLocalEulerAngles(aEuler);
    return *obj;
}

eng::GameObject& mPart(eng::GameObject& aParent, const std::string& aName, std::shared_ptr<eng::Mesh> aMesh,
                       const eng::Vec3& aPosition, const eng::Vec3& aEuler, const eng::Vec3& aScale) {
    eng::GameObject& obj = mNode(aParent, aName, aPosition, aEuler);
    obj.transform().setLocalScale(aScale);
    obj.addComponent<eng::MeshRenderer>(std::move(aMesh), mLit());
    return obj;
}

eng::Mat4 mPose(const eng::Vec3& aPosition, const eng::Vec3& aEuler, const eng::Vec3& aScale) {
    // The scale acts first, then the turn, then the move, so a piece stretches along its own axes
    // and aPosition is not scaled.
    return glm::translate(eng::Mat4(1.0f), aPosition) * glm::mat4_cast(eng::euler(aEuler)) *
           glm::scale(eng::Mat4(1.0f), aScale);
}

std::shared_ptr<eng::Mesh> mRock(float aRadius, const eng::Color& aColor, unsigned aSeed) {
    auto mesh = eng::meshes::sphere(aRadius, 7, 5, aColor);
    // Same corner, same push: the facets stay closed because shared corners move together.
    auto bump = [aSeed](const eng::Vec3& p) {
        const float h = eng::pmath::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f +
                                        static_cast<float>(aSeed) * 1.618f);
        // h runs from -1 to 1, so the push runs from 0.78 to 1.08 of the radius.
        return 0.78f + 0.3f * (h * 0.5f + 0.5f);
    };
    for (eng::Vertex& v : mesh->vertices) {
        // Rounding hides tiny float differences between copies of a corner, which the large sine
        // factors would otherwise magnify into cracks.
        const float k = bump(glm::round(v.position * 1000.0f) / 1000.0f);
        v.position *= eng::Vec3(k, k * 0.8f, k);
    }
    // Recompute the face normals so the facets catch the light.
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        eng::Vertex& a = mesh->vertices[mesh->indices[i]];
        eng::Vertex& b = mesh->vertices[mesh->indices[i + 1]];
        eng::Vertex& c = mesh->vertices[mesh->indices[i + 2]];
        eng::Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(n);
        // A triangle without area has no direction: it gets straight up instead of a division by
        // zero.
        n = len > 1e-6f ? n / len : eng::Vec3(0, 1, 0);
        // The rock is centred on its origin, so outward is away from it.
        if (glm::dot(n, a.position + b.position + c.position) < 0.0f) n = -n;
        // Flat facets need triangles that share no vertices; on a shared one the last triangle's
        // normal would win.
        a.normal = b.normal = c.normal = n;
    }
    mesh->apply();
    return mesh;
}

} // namespace clArt
