/*
 * Gives a renderer its own material on demand and caches world bounds for meshes and sprites. Both
 * bounds() methods recompute only when the local shape or the transform has changed since the
 * stored stamp.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/sprite_renderer.h"

namespace eng {

Material& MeshRenderer::materialInstance() {
    if (!material_)
        material_ = Material::lit();
    else if (!ownMaterial_)
        material_ = material_->clone();
    // Later calls return the same copy until setMaterial() clears this flag.
    ownMaterial_ = true;
    return *material_;
}

Bounds MeshRenderer::bounds() const {
    if (!mesh_) return Bounds{transform().position(), Vec3(0)};
    const Transform& t = transform();
    // The pointer catches a swapped mesh, the version an apply() on the same one.
    if (boundsMesh_ != mesh_.get() || boundsVersion_ != mesh_->version() || boundsAt_ == 0 ||
        t.changedSince(boundsAt_)) {
        worldBounds_ = transformBounds(mesh_->bounds(), t.localToWorld());
        boundsMesh_ = mesh_.get();
        boundsVersion_ = mesh_->version();
        boundsAt_ = Transform::stamp();
    }
    return worldBounds_;
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    if (boundsAt_ == 0 || boundsSize_ != size || boundsPivot_ != pivot || t.changedSince(boundsAt_)) {
        Vec3 lo(-pivot.x * size.x, -pivot.y * size.y, 0);
        worldBounds_ = transformBounds(boundsFromMinMax(lo, lo + Vec3(size, 0)), t.localToWorld());
        boundsSize_ = size;
        boundsPivot_ = pivot;
        boundsAt_ = Transform::stamp();
    }
    return worldBounds_;
}

} // namespace eng
