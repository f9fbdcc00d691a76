/*
 * Keeps pools of game objects, one list for each element type, and reuses an inactive object of
 * the wanted name before making a new one. mCreateAsset selects the type's list, finds or makes a
 * slot and leaves its object inactive at the origin; mSetAssetDefaults then sets that object up
 * and activates it. The two steps are joined through pCurrent alone, so another mCreateAsset or a
 * cache fill between them changes which object is set up. Being inactive is what marks an object
 * as free.
 */
#include "level/clAssetManager.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "level/clElementTables.h"
#include "shared/clGameRefs.h"
#include "shared/clPlayfield.h"

namespace {
const eng::Vec3 cORIGIN{0.0f, 0.0f, 0.0f};
} // namespace

void clAssetManager::start() {
    pCacheIndex = 0;
    mClearCurrent();
}

void clAssetManager::mClearCurrent() {
    pCurrent.pIndex = -1;
    // No listed type is -1, so the next request for a real one looks its list and table up again.
    pCurrent.pType = -1;
    pCurrent.pAssetPath.clear();
    pCurrent.pList = nullptr;
    pCurrent.pTypesDef = {};
}

std::vector<clAssetManager::stAsset>* clAssetManager::mList(std::int32_t aType) {
    switch (aType) {
    case clGameDefs::cGAME_ELEMENT_PLATFORM:
        return &pPlatforms;
    case clGameDefs::cGAME_ELEMENT_ITEM:
        return &pItems;
    case clGameDefs::cGAME_ELEMENT_HAZARD:
        return &pHazards;
    case clGameDefs::cGAME_ELEMENT_ENEMY:
        return &pEnemies;
    case clGameDefs::cGAME_ELEMENT_PROP:
        return &pProps;
    default:
        return nullptr;
    }
}

void clAssetManager::mGetListByType(std::int32_t aType) {
    // The list and table of the last type are kept, so a run of requests for one type looks them
    // up once.
    if (aType == pCurrent.pType) return;
    std::vector<stAsset>* list = mList(aType);
    const stElementTable* table = clElementTables::mFind(aType);
    if (!list || !table) {
        // A null pList is the sign of an unknown type that the callers test for.
        mClearCurrent();
        return;
    }
    // pIndex is left as it was and may still belong to the former list, until mGetAssetIndex or
    // mAddAsset sets it.
    pCurrent.pType = aType;
    pCurrent.pList = list;
    pCurrent.pAssetPath = table->pAssetPath;
    pCurrent.pTypesDef = table->pTypesDef;
}

// An id is a position in the current type's table: with three entries 0 to 2 are valid, while -1
// and 3 give null.
const clGameDefs::stAssetDef* clAssetManager::mDefinition(std::int32_t aID) const {
    if (aID < 0 || static_cast<std::size_t>(aID) >= pCurrent.pTypesDef.size()) return nullptr;
    return &pCurrent.pTypesDef[static_cast<std::size_t>(aID)];
}

clAssetManager::stAsset* clAssetManager::mCurrentSlot() {
    if (!pCurrent.pList || pCurrent.pIndex < 0 ||
        static_cast<std::size_t>(pCurrent.pIndex) >= pCurrent.pList->size())
        return nullptr;
    return &(*pCurrent.pList)[static_cast<std::size_t>(pCurrent.pIndex)];
}

// Searches the current list from the front for a free object with the definition's name. pIndex
// stays -1 if there is none, which makes mCreateAsset build one.
void clAssetManager::mGetAssetIndex(std::int32_t aType, std::int32_t aID) {
    pCurrent.pIndex = -1;
    if (!pCurrent.pList) return;
    const clGameDefs::stAssetDef* def = mDefinition(aID);
    const std::string name = def ? def->pName : std::string();
    std::vector<stAsset>& list = *pCurrent.pList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        eng::GameObject* obj = list[i].pSceneObject.get();
        if (!obj) {
            eng::logLine("Null: type: " + std::to_string(aType) + " id: " + std::to_string(aID) +
                         " name: " + name);
            // The empty slot stays in the list, so the positions of the others do not shift.
            continue;
        }
        // Asks for the object's own active flag: one that is switched on under an inactive parent
        // still counts as taken.
        if (def && !obj->activeSelf() && obj->name() == name) {
            pCurrent.pIndex = static_cast<std::int32_t>(i);
            return;
        }
    }
}

eng::GameObject* clAssetManager::mCreateAsset(std::int32_t aType, std::int32_t aID) {
    // The list must be chosen first, since the search and the definition both read pCurrent.
    mGetListByType(aType);
    mGetAssetIndex(aType, aID);
    if (!pCurrent.pList) {
        eng::logLine("Null List");
        return nullptr;
    }
    if (stAsset* slot = mCurrentSlot()) {
        eng::GameObject* obj = slot->pSceneObject.get();
        // Just the position is reset here; the rotation and the script's state are still those of
        // the last use. Until it is activated, the object counts as free and the next request for
        // its name gets it again.
        obj->transform().setPosition(cORIGIN);
        obj->setActive(false);
        return obj;
    }
    return mInstantiate(aType, aID);
}

// Needs pCurrent.pList to be set, as mAddAsset writes to it unchecked; both callers test it
// before.
eng::GameObject* clAssetManager::mInstantiate(std::int32_t aType, std::int32_t aID) {
    const clGameDefs::stAssetDef* def = mDefinition(aID);
    // An id outside the table has no template either; report the path it would have had.
    const std::string path = pCurrent.pAssetPath + (def ? def->pName : std::to_string(aID));
    eng::GameObject* obj = def ? eng::instantiate(path) : nullptr;
    if (!obj) {
        eng::logLine("Asset Not Found: " + path);
        return nullptr;
    }
    // The name must be the table's, because mGetAssetIndex finds objects by it; under another name
    // this one would not be reused. def is set from here on, since without it obj is null.
    obj->setName(def->pName);
    if (clPlayfield* playfield = clGameRefs::pPlayfield.get())
        if (eng::Transform* folder = playfield->mGetParentFolder(aType)) obj->transform().setParent(folder);
    obj->transform().setPosition(cORIGIN);
    obj->setActive(false);
    mAddAsset(*obj, aType, aID);
    return obj;
}

void clAssetManager::mAddAsset(eng::GameObject& aObject, std::int32_t aType, std::int32_t aID) {
    stAsset asset;
    asset.pSceneObject = eng::Ref<eng::GameObject>(&aObject);
    asset.pTransform = clTransformRef(aObject);
    // An object without such a script is pooled too, but mSetAssetDefaults then just logs and
    // leaves it inactive.
    if (clMonoBase* script = aObject.getComponent<clMonoBase>()) {
        script->pID = aID;
        script->pType = aType;
        asset.pScript = eng::Ref<clMonoBase>(script);
    }
    // Growing the list can move its elements, so a slot pointer taken earlier must not be used
    // after this; pCurrent keeps an index instead.
    pCurrent.pList->push_back(std::move(asset));
    pCurrent.pIndex = static_cast<std::int32_t>(pCurrent.pList->size()) - 1;
}

void clAssetManager::mSetAssetDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition) {
    stAsset* slot = mCurrentSlot();
    if (!slot) return;
    if (clMonoBase* script = slot->pScript.get()) {
        // The values are set before the object is switched on, so it does not become active with
        // those of its last use. The other two overloads keep this order.
        script->mDefaults(aType, aID, aPosition);
        if (eng::GameObject* obj = slot->pSceneObject.get()) obj->setActive(true);
    } else {
        eng::logLine("Null with Type: " + std::to_string(pCurrent.pType) +
                     " Idx: " + std::to_string(pCurrent.pIndex));
    }
}

void clAssetManager::mSetAssetDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                                       const eng::Vec3& aRotation) {
    stAsset* slot = mCurrentSlot();
    if (!slot) return;
    if (clMonoBase* script = slot->pScript.get()) {
        script->mDefaults(aType, aID, aPosition, aRotation);
        if (eng::GameObject* obj = slot->pSceneObject.get()) obj->setActive(true);
    } else {
        eng::logLine("Null with Type: " + std::to_string(pCurrent.pType) +
                     " Idx: " + std::to_string(pCurrent.pIndex));
    }
}

void clAssetManager::mSetAssetDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                                       const eng::Vec3& aRotation, clMonoBase::enBehavior aBehavior,
                                       float aDelayRun) {
    stAsset* slot = mCurrentSlot();
    if (!slot) return;
    if (clMonoBase* script = slot->pScript.get()) {
        script->mDefaults(aType, aID, aPosition, aRotation, aBehavior, aDelayRun);
        if (eng::GameObject* obj = slot->pSceneObject.get()) obj->setActive(true);
    } else {
        eng::logLine("Null with Type: " + std::to_string(pCurrent.pType) +
                     " Idx: " + std::to_string(pCurrent.pIndex));
    }
}

eng::GameObject* clAssetManager::mGetAssetSceneObject() const {
    if (!pCurrent.pList || pCurrent.pIndex < 0 ||
        static_cast<std::size_t>(pCurrent.pIndex) >= pCurrent.pList->size())
        return nullptr;
    return (*pCurrent.pList)[static_cast<std::size_t>(pCurrent.pIndex)].pSceneObject.get();
}

void clAssetManager::mReset() {
    // Cleared first, as the index would otherwise point into a list that is about to be emptied.
    mClearCurrent();
    // Each list is switched off as a whole before its objects are destroyed, the newest first, so
    // none of them is still active by itself while its neighbours go.
    for (std::vector<stAsset>* list : {&pPlatforms, &pEnemies, &pHazards, &pItems, &pProps}) {
        for (stAsset& a : *list)
            if (eng::GameObject* obj = a.pSceneObject.get()) obj->setActive(false);
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (eng::GameObject* obj = it->pSceneObject.get()) eng::destroy(obj);
        list->clear();
    }
}

// Both ends of the id range count: ids 3 to 5 with aCount 2 make six objects, and a first id above
// the last makes none. With aWarmUp the objects stay active, so mCreateAsset does not reuse them
// until they are switched off.
void clAssetManager::mCreateAssetCache(std::int32_t aType, std::int32_t aFirstID, std::int32_t aLastID,
                                       std::int32_t aCount, bool aWarmUp) {
    if (!mPerformCache()) return;
    mGetListByType(aType);
    if (!pCurrent.pList) return;
    for (std::int32_t id = aFirstID; id <= aLastID; ++id)
        for (std::int32_t n = 0; n < aCount; ++n)
            if (eng::GameObject* obj = mInstantiate(aType, id)) obj->setActive(aWarmUp);
}

std::int32_t clAssetManager::mCountActive(std::int32_t aType) const {
    const std::vector<stAsset>* list = mList(aType);
    if (!list) return 0;
    std::int32_t n = 0;
    // Unlike the search for a free slot, this also looks at the parents, so an object under an
    // inactive folder is taken but not counted.
    for (const stAsset& a : *list)
        if (eng::GameObject* obj = a.pSceneObject.get(); obj && obj->activeInHierarchy()) ++n;
    return n;
}
