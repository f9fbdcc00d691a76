/*
 * Moves two pools of clouds along z and holds the backdrop 900 units beyond the camera. start lays
 * out the first clouds; each update then moves and retires the active ones before placing new
 * ones, so a cloud retired in a frame can be reused in that same frame. The two steps talk through
 * pClouds: moving sets a layer's pCreate, creating clears it and asks mPlaceCloud for one inactive
 * child.
 */
#include "race/clSky.h"

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/render/render_component.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"

void clSky::awake() {
    clGameRefs::pSky = eng::Ref<clSky>(this);
    pTransform = clTransformRef(gameObject());
}

// Falls through to the main camera when the holder, its object or its camera component is missing.
// Callers still test the result for null.
eng::Camera* clSky::mCamera() {
    if (clGameRefs::pMainCamera)
        if (eng::GameObject* obj = clGameRefs::pMainCamera->pObject.get())
            if (auto* cam = obj->getComponent<eng::Camera>()) return cam;
    return eng::Camera::main();
}

void clSky::start() {
    pClouds = {};
    eng::Camera* cam = mCamera();
    pCamDistance = transform().position().z - (cam ? cam->transform().position().z : 0.0f);
    eng::Random& rnd = eng::random();
    for (std::size_t i = 0; i < pClouds.size(); ++i)
        for (int n = 0; n < 2; ++n) {
            const stLayerDef& def = cLAYER_DEF[i];
            const float height = rnd.range(def.pHeight.pMin, def.pHeight.pMax);
            const float x = rnd.range(-200.0f, 200.0f);
            // Both clouds of a layer share pCurrentPosZ, which starts at 0, so they land at z 500
            // and 550.
            const float z = pClouds[i].pCurrentPosZ;
            pClouds[i].pCurrentPosZ += 50.0f;
            mPlaceCloud(i, eng::Vec3(x, height, z + 500.0f), def.pScale);
        }
}

void clSky::update() {
    mMoveClouds();
    mCreateClouds();
}

void clSky::mPlaceCloud(std::size_t aLayer, const eng::Vec3& aPosition, float aScale) {
    if (aLayer >= pLayers.size()) return;
    eng::Transform* layer = pLayers[aLayer].get();
    if (!layer) return;
    // Takes the first inactive child. When all are in use the request is dropped, and no cloud is
    // added to the pool.
    for (eng::Transform* cloud : layer->children()) {
        if (cloud->gameObject().activeSelf()) continue;
        cloud->setLocalPosition(aPosition);
        cloud->setLocalEulerAngles(eng::Vec3(0.0f, eng::random().value() > 0.5f ? 180.0f : 0.0f, 0.0f));
        cloud->setLocalScale(eng::Vec3(aScale));
        cloud->gameObject().setActive(true);
        return;
    }
}

void clSky::mMoveClouds() {
    eng::Camera* cam = mCamera();
    eng::Transform* atmosphere = pAtmosphere.get();
    if (atmosphere && cam) {
        const eng::Vec3 p = atmosphere->position();
        atmosphere->setPosition(eng::Vec3(p.x, p.y, cam->transform().position().z + 900.0f));
    }
    const float speed = clGameData::pGame.pSpeed;
    const float dt = eng::time().deltaTime;
    for (std::size_t i = 0; i < pClouds.size() && i < pLayers.size(); ++i) {
        // Found anew each frame as the largest z among the layer's clouds; it stays 0 when none is
        // active.
        pClouds[i].pLastPosZ = 0.0f;
        eng::Transform* layer = pLayers[i].get();
        if (!layer) continue;
        const stLayerDef& def = cLAYER_DEF[i];
        for (eng::Transform* cloud : layer->children()) {
            if (!cloud->gameObject().activeSelf()) continue;
            eng::Vec3 p = cloud->localPosition();
            // At game speed 2 and a 0.02 s frame, layer 0 moves 2 * 10 * 0.02 = 0.4 units and
            // layer 1 only 0.24.
            p.z -= speed * def.pSpeed * dt;
            cloud->setLocalPosition(p);
            const eng::Vec3 s = cloud->localScale();
            // Clouds placed at scale 0 grow here by a step per update: at speed 20 the step is
            // 0.005, so 0.7 takes about 140 updates.
            if (s.x < def.pScale) cloud->setLocalScale(s + eng::Vec3(speed * cCLOUD_SCALE_FACTOR));
            // A cloud the camera no longer sees goes back to the pool.
            if (cam)
                if (auto* r = cloud->gameObject().getComponentInChildren<eng::Renderer>();
                    r && !cam->isVisible(r->bounds()))
                    cloud->gameObject().setActive(false);
            if (p.z > pClouds[i].pLastPosZ) pClouds[i].pLastPosZ = p.z;
        }
        // Asks for a cloud once the gap behind the backdrop exceeds 50: with the backdrop at 900
        // and the furthest cloud at 840, 900 > 890 holds. The new cloud goes in at 900, which
        // closes the gap again.
        if (atmosphere && atmosphere->position().z > pClouds[i].pLastPosZ + 50.0f) pClouds[i].pCreate = true;
    }
}

void clSky::mCreateClouds() {
    eng::Transform* atmosphere = pAtmosphere.get();
    eng::Random& rnd = eng::random();
    for (std::size_t i = 0; i < pClouds.size(); ++i) {
        if (!pClouds[i].pCreate) continue;
        pClouds[i].pCreate = false;
        const stLayerDef& def = cLAYER_DEF[i];
        const float height = rnd.range(def.pHeight.pMin, def.pHeight.pMax);
        const float x = rnd.range(-200.0f, 200.0f);
        mPlaceCloud(i, eng::Vec3(x, height, atmosphere ? atmosphere->position().z : 0.0f), 0.0f);
    }
}

// Only the local x of each layer changes; the clouds and their counters carry on as they are.
void clSky::mReset() {
    for (const clTransformRef& ref : pLayers)
        if (eng::Transform* layer = ref.get()) {
            eng::Vec3 p = layer->localPosition();
            p.x = 0.0f;
            layer->setLocalPosition(p);
        }
}
