#pragma once
// Walks of the scene tree, layers, visibility, ray tests and particle firing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class Renderer;
class SpriteRenderer;
class Texture;
} // namespace eng

class clSceneTools {
public:
    static eng::Transform* mGetTransformParentByName(eng::Transform* aTransform, const std::string& aName);
    static void mGetChildRecursive(std::vector<eng::GameObject*>& aList, eng::GameObject* aObject);
    // The particle template of that name at a world position, in the playfield's particle folder.
    static eng::GameObject* mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition);
    // The particle template of that name under a parent, at a local or a world position; none
    // for the empty name or a missing template. A local effect takes on its parent's turn and
    // scale; a world one keeps its own.
    static eng::GameObject* mFireParticleUnder(const std::string& aParticle, eng::Transform* aParent,
                                               const eng::Vec3& aPosition, bool aLocal);
    // Whether a physics ray from the position along the direction hits a collider of the mask
    // within the distance; with aDraw it also leaves a short-lived red line for debugging.
    static bool mRaycast(const eng::Vec3& aPosition, float aDistance, const eng::Vec3& aDirection,
                         std::int32_t aLayerMask, bool aDraw);
    // The named layer on the object and every descendant, inactive ones included.
    static void mSetLayerRecursively(eng::GameObject* aObject, const std::string& aLayerName);
    // Whether the renderer's world box meets the camera's view frustum.
    static bool mIsObjectVisible(const eng::Camera& aCamera, const eng::Renderer& aRenderer);
    // Overrides the picture of this one renderer only.
    static void mSetTextureOnSpriteRenderer(std::shared_ptr<eng::Texture> aTex,
                                            eng::SpriteRenderer& aRenderer);
};
