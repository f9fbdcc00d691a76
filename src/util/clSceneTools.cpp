/*
 * Walks and changes the scene tree, asks the physics world and camera for hits and visibility, and
 * creates particle objects. Layer changes first collect the subtree with mGetChildRecursive.
 * mFireParticle finds the playfield's folder and leaves the creation to mFireParticleUnder. The
 * functions keep no state of their own, but they act on the live scene.
 */
#include "util/clSceneTools.h"

#include <cctype>

#include "engine/core/context.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "shared/clGameDefs.h"
#include "shared/clGameRefs.h"
#include "shared/clPlayfield.h"

// Returns the nearest transform whose name begins with aName, ignoring case. The search starts at
// aTransform itself, so it can return its own argument; an empty aName matches at once.
eng::Transform* clSceneTools::mGetTransformParentByName(eng::Transform* aTransform,
                                                        const std::string& aName) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the
    // unsigned cast.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    int walked = 0;
    // Looks at no more than 99 transforms, which bounds the walk up the parents.
    for (eng::Transform* t = aTransform; t && walked < 99; t = t->parent(), ++walked) {
        const std::string& name = t->name();
        if (name.size() < aName.size()) continue;
        bool match = true;
        for (std::size_t i = 0; i < aName.size() && match; ++i)
            match = lower(name[i]) == lower(aName[i]);
        if (match) return t;
    }
    return nullptr;
}

// Appends the descendants depth first, each parent before its children. aObject itself is left
// out, and what aList already holds stays in place.
void clSceneTools::mGetChildRecursive(std::vector<eng::GameObject*>& aList, eng::GameObject* aObject) {
    if (!aObject) return;
    for (eng::Transform* child : aObject->transform().children()) {
        aList.push_back(&child->gameObject());
        mGetChildRecursive(aList, &child->gameObject());
    }
}

eng::GameObject* clSceneTools::mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition) {
    clPlayfield* playfield = clGameRefs::pPlayfield.get();
    // Without a playfield the folder is null and the particle is created with no parent.
    eng::Transform* folder =
        playfield ? playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE) : nullptr;
    return mFireParticleUnder(aParticle, folder, aPosition, false);
}

bool clSceneTools::mRaycast(const eng::Vec3& aPosition, float aDistance, const eng::Vec3& aDirection,
                            std::int32_t aLayerMask, bool aDraw) {
    // The test is done before the debug line exists, so aDraw has no effect on the result.
    bool hit = eng::physics().raycast(aPosition, aDirection, aDistance, aLayerMask);
    if (aDraw) {
        eng::GameObject* ray = eng::scene().createObject("DebugRay");
        auto* line = ray->addComponent<eng::LineRenderer>();
        // Normalizing makes the drawn line aDistance long, whatever the length of aDirection.
        line->setPositions({aPosition, aPosition + glm::normalize(aDirection) * aDistance});
        line->startColor = line->endColor = eng::Color(1, 0, 0, 1);
        eng::destroy(ray, 0.1f);
    }
    return hit;
}

void clSceneTools::mSetLayerRecursively(eng::GameObject* aObject, const std::string& aLayerName) {
    if (!aObject) return;
    int layer = eng::LayerMask::nameToLayer(aLayerName);
    // An unknown layer name leaves the whole subtree as it was.
    if (layer < 0) return;
    // The list starts with the object because mGetChildRecursive adds only what lies below it.
    std::vector<eng::GameObject*> all{aObject};
    mGetChildRecursive(all, aObject);
    for (eng::GameObject* o : all)
        o->setLayer(layer);
}

bool clSceneTools::mIsObjectVisible(const eng::Camera& aCamera, const eng::Renderer& aRenderer) {
    return aCamera.isVisible(aRenderer.bounds());
}

void clSceneTools::mSetTextureOnSpriteRenderer(std::shared_ptr<eng::Texture> aTex,
                                               eng::SpriteRenderer& aRenderer) {
    aRenderer.texture = std::move(aTex);
}

eng::GameObject* clSceneTools::mFireParticleUnder(const std::string& aParticle, eng::Transform* aParent,
                                                  const eng::Vec3& aPosition, bool aLocal) {
    if (aParticle.empty()) return nullptr;
    eng::GameObject* obj = eng::instantiate(std::string(clGameDefs::cPREFAB_PARTICLE_PATH) + aParticle);
    if (!obj) return nullptr;
    obj->setName(aParticle);
    // The parent is set before the position, because a local position is measured from the parent.
    obj->transform().setParent(aParent, !aLocal);
    if (aLocal)
        obj->transform().setLocalPosition(aPosition);
    else
        obj->transform().setPosition(aPosition);
    return obj;
}
