/*
 * Hands the water material its calm circles and the dry circle each frame, and answers height
 * queries from the sea's mesh. Gathering circles walks many renderers, so it happens only when the
 * scene's structure version changes; the cached list is then ordered by distance each update and
 * cut to what the material holds. Entry 0 of pCalm is kept for the island, and the sort relies on
 * that.
 */
#include "race/clWater.h"

#include <algorithm>

#include "engine/core/bounds.h"
#include "engine/core/context.h"
#include "engine/core/portable_math.h"
#include "engine/render/mesh_renderer.h"
#include "level/clPlatform.h"
#include "race/clIsland.h"
#include "shared/clGameRefs.h"

void clWater::awake() {
    pWaveFactor = 1.0f;
    pInstance = eng::Ref<clWater>(this);
}

// Samples at the engine's time, not at pTime; the result is none when the object has no mesh
// renderer.
std::optional<float> clWater::mSurfaceHeight(const eng::Vec2& aXZ) {
    const auto* sea = gameObject().getComponent<eng::MeshRenderer>();
    return sea ? pSurface.heightAt(*sea, aXZ, eng::time().time) : std::nullopt;
}

void clWater::update() {
    pTime += eng::time().deltaTime * cWAVE_TIME_FACTOR;
    if (!pMaterial) return;
    const std::uint64_t version = eng::scene().structureVersion();
    // pCalmVersion starts with all bits set, so the first update that has a material gathers the
    // circles.
    if (version != pCalmVersion) {
        pCalmVersion = version;
        mGatherCalm();
    }
    // The island's circle first, then the ramps nearest the camera.
    eng::Vec3 eye(0.0f);
    if (clGameRefs::pMainCamera)
        if (eng::Transform* t = clGameRefs::pMainCamera->pTransform.get()) eye = t->position();
    // Distance to the circle's rim, negative inside it: 10 units from the centre of a circle of
    // radius 4 gives 6.
    auto far = [&](const eng::Vec4& c) { return eng::pmath::hypot(c.x - eye.x, c.y - eye.z) - c.z; };
    const std::size_t n = std::min(pCalm.size(), eng::Material::kCalmZones);
    // Sorting starts at index 1 to leave the island in place. The max keeps the middle iterator
    // from falling before that start if n were 0.
    if (pCalm.size() > 1)
        std::partial_sort(
            pCalm.begin() + 1, pCalm.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(n, 1)),
            pCalm.end(), [&](const eng::Vec4& a, const eng::Vec4& b) { return far(a) < far(b); });
    std::copy_n(pCalm.begin(), n, pMaterial->calm.begin());
    pMaterial->calmCount = n;
    // Under the beach the sea is never seen: it is not drawn there.
    pMaterial->dryCount = 0;
    if (clIsland* island = clGameRefs::pIsland.get();
        island && island->pDryRadius > 0 && island->isActiveAndEnabled()) {
        const eng::Vec3 at = island->transform().position();
        pMaterial->dry[0] = eng::Vec3(at.x, at.z, island->pDryRadius);
        pMaterial->dryCount = 1;
    }
}

void clWater::mGatherCalm() {
    pCalm.clear();
    // The island keeps its waters still, or waves would rise through the beach.
    auto circle = [&](eng::GameObject& aObject, float aMargin, float aShore) {
        // The first renderer's box starts the union, so the default box never widens it. An object
        // without renderers adds no circle.
        bool any = false;
        eng::Bounds all;
        for (eng::MeshRenderer* r : aObject.getComponentsInChildren<eng::MeshRenderer>()) {
            const eng::Bounds b = r->bounds();
            if (!any)
                all = b;
            else
                eng::encapsulate(all, b);
            any = true;
        }
        // Extents of 4 and 6 with a margin of 0.5 give a radius of 6.5.
        if (any)
            pCalm.emplace_back(all.center.x, all.center.z, std::max(all.extents.x, all.extents.z) + aMargin,
                               aShore);
    };
    if (clIsland* island = clGameRefs::pIsland.get()) {
        if (eng::Transform* beach = island->transform().find("Island"))
            circle(beach->gameObject(), 0.5f, 5.0f);
        else
            circle(island->gameObject(), 0.5f, 5.0f);
    }
    // Slot 0 must be filled before the ramps are added, or the first ramp would take it and escape
    // the sort in update.
    if (pCalm.empty()) pCalm.emplace_back(0.0f, 0.0f, -1e6f, 1.0f); // no island: a circle that calms nothing
    for (clPlatform* ramp : eng::scene().findComponents<clPlatform>())
        circle(ramp->gameObject(), 0.3f, 2.0f);
}
