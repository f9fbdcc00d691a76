#pragma once
// The asset cache: creates level elements from their templates on demand, keeps every instance
// in a list per element kind and hands an inactive instance of the same definition out again.
// A caller always pairs mCreateAsset with an immediate mSetAssetDefaults of the same kind and id.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "level/clMonoBase.h"
#include "shared/clGameDefs.h"
#include "shared/clGenericHolder.h"

class clAssetManager : public eng::Component {
public:
    static constexpr bool cCACHE_ASSETS = false;
    static constexpr std::int32_t cLOAD_ASSET_STEP_COUNT = 5;
    static constexpr std::int32_t cASSETLIST_TYPE_COUNT = 5;
    static constexpr std::int32_t cASSET_LIST_PLATFORMS = 0;
    static constexpr std::int32_t cASSET_LIST_ENEMIES = 1;
    static constexpr std::int32_t cASSET_LIST_HAZARD = 2;
    static constexpr std::int32_t cASSET_LIST_ITEMS = 3;
    static constexpr std::int32_t cASSET_LIST_PROPS = 4;

    struct stAsset {
        eng::Ref<eng::GameObject> pSceneObject;
        clTransformRef pTransform;
        eng::Ref<clMonoBase> pScript;
    };

    struct stCurrent {
        std::int32_t pIndex = -1;
        std::int32_t pType = -1;
        std::string pAssetPath;
        std::vector<stAsset>* pList = nullptr;
        std::span<const clGameDefs::stAssetDef> pTypesDef;
    };

    std::vector<stAsset> pPlatforms;
    std::vector<stAsset> pEnemies;
    std::vector<stAsset> pHazards;
    std::vector<stAsset> pItems;
    std::vector<stAsset> pProps;
    std::int32_t pListIndex = 0;
    stCurrent pCurrent;
    std::int32_t pCacheIndex = 0;

    void start() override;

    // The element of kind aType and definition aID, inactive at the world origin; none on failure.
    eng::GameObject* mCreateAsset(std::int32_t aType, std::int32_t aID);
    void mSetAssetDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition);
    void mSetAssetDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                           const eng::Vec3& aRotation);
    void mSetAssetDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                           const eng::Vec3& aRotation, clMonoBase::enBehavior aBehavior, float aDelayRun);
    eng::GameObject* mGetAssetSceneObject() const;
    // Destroys every pooled instance.
    void mReset();
    bool mPerformCache() const { return cCACHE_ASSETS; }
    // Pre-creates aCount copies of each definition in [aFirstID, aLastID]; only when mPerformCache.
    void mCreateAssetCache(std::int32_t aType, std::int32_t aFirstID, std::int32_t aLastID,
                           std::int32_t aCount, bool aWarmUp);

    // The instances of a kind that are active now (for the trace); 0 for kinds without a list.
    std::int32_t mCountActive(std::int32_t aType) const;

private:
    void mClearCurrent();
    void mGetListByType(std::int32_t aType);
    void mGetAssetIndex(std::int32_t aType, std::int32_t aID);
    eng::GameObject* mInstantiate(std::int32_t aType, std::int32_t aID);
    void mAddAsset(eng::GameObject& aObject, std::int32_t aType, std::int32_t aID);
    const clGameDefs::stAssetDef* mDefinition(std::int32_t aID) const;
    std::vector<stAsset>* mList(std::int32_t aType);
    const std::vector<stAsset>* mList(std::int32_t aType) const {
        return const_cast<clAssetManager*>(this)->mList(aType);
    }
    stAsset* mCurrentSlot();
};
