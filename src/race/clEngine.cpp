/*
 * Builds a run when its scene starts: the control box, the stage's elements, then boat, player and
 * rope as children of this object. The stage number in clGameData::pStage picks both the element
 * pattern and the boat, so it must be set before start. A part that cannot be created is logged
 * and its reference stays empty, while the rest is still built. The file also registers a trace
 * entry that reports what the course holds.
 */
#include "race/clEngine.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/render/camera.h"
#include "level/clAssetManager.h"
#include "level/clItemDefs.h"
#include "level/clLevelManager.h"
#include "race/clBoat.h"
#include "race/clControlBox.h"
#include "race/clPlayer.h"
#include "race/clRaceTypes.h"
#include "race/clRopeLine.h"
#include "race/clSky.h"
#include "shared/clGameData.h"
#include "shared/clGameDefs.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuCamera.h"

// Constructor and destructor are defined here, where clControlBox is a complete type, because
// destroying the owned box needs its full definition.
clEngine::clEngine() = default;
clEngine::~clEngine() = default;

void clEngine::awake() {
    // Without a menu camera or its object, pCamera stays empty.
    if (clGameRefs::pMenuCamera)
        if (eng::GameObject* obj = clGameRefs::pMenuCamera->pObject.get())
            pCamera = eng::Ref<eng::Camera>(obj->getComponent<eng::Camera>());
}

void clEngine::start() {
    // Made at start rather than earlier, since its constructor reads the screen size of that
    // moment and does not follow later changes.
    pControlBox = std::make_unique<clControlBox>();
    mCreateLevel();
    mCreateBoat();
    mCreatePlayer();
    mCreateRope();
    pPrgCtrl = enPrgCtrl::Idle;
    pEnabled = true;
}

void clEngine::mCreateLevel() {
    clLevelManager* levels = clGameRefs::pLevelManager.get();
    clAssetManager* assets = clGameRefs::pAssetManager.get();
    if (!levels || !assets) {
        eng::logLine("ERROR: clEngine::mCreateLevel -> no level manager or asset cache");
        return;
    }
    // A stage without a pattern cannot be played; the stage counters never ask beyond the file.
    const auto& patterns = levels->pLevelDefs.pPattern;
    const std::int32_t stage = clGameData::pStage.pNumber;
    // Valid stages run from 0 to patterns.size() - 1: with 5 patterns, 4 is the last one built and
    // 5 is refused. On refusal the goal position keeps its former value.
    if (stage < 0 || static_cast<std::size_t>(stage) >= patterns.size()) {
        eng::logLine("ERROR: clEngine::mCreateLevel -> no pattern for stage " + std::to_string(stage));
        return;
    }
    for (const auto& e : patterns[static_cast<std::size_t>(stage)].pElement) {
        // Only z is shifted by the build offset; x and y come straight from the pattern.
        const eng::Vec3 position(e.pPosition.pX, e.pPosition.pY,
                                 e.pPosition.pZ + cLEVEL_BUILD_OFFSET_POSITION_Z);
        const eng::Vec3 rotation(e.pRotation.pX, e.pRotation.pY, e.pRotation.pZ);
        // The asset is created first, then the defaults place it by the same type and id.
        assets->mCreateAsset(e.pType, e.pID);
        assets->mSetAssetDefaults(e.pType, e.pID, position, rotation,
                                  static_cast<clMonoBase::enBehavior>(e.pBehavior), e.pDelayRun);
        // This item marks the finish. Its position already includes the build offset, so the goal
        // is in the same coordinates as the placed elements. If a pattern held several, the last
        // would win.
        if (e.pType == clGameDefs::cGAME_ELEMENT_ITEM && e.pID == clItemDefs::cITEM_00) {
            pDistance.pTarget = position;
            clGameData::pStage.pGoalPosZ = position.z;
        }
    }
}

// Instantiates the asset under this object's transform and renames it. On failure it logs aError
// and returns null, so callers test the result before fetching a component.
eng::GameObject* clEngine::mCreateChild(const std::string& aPath, const char* aName, const char* aError) {
    eng::GameObject* obj = eng::instantiate(aPath, &transform());
    if (!obj) {
        eng::logLine(aError);
        return nullptr;
    }
    obj->setName(aName);
    return obj;
}

void clEngine::mCreateBoat() {
    // The stage number is appended after a fixed zero: stage 3 loads Boat_03.
    const std::string path = "Game/Boats/Boat_0" + std::to_string(clGameData::pStage.pNumber);
    if (eng::GameObject* obj = mCreateChild(path, "Boat", "ERROR: Player Object not Found")) {
        obj->transform().setLocalPosition(eng::Vec3(0.0f, -0.2f, 0.0f));
        // Stays empty if the prefab has no clBoat, so users of pBoat must check it.
        pBoat = eng::Ref<clBoat>(obj->getComponent<clBoat>());
    }
}

void clEngine::mCreatePlayer() {
    if (eng::GameObject* obj =
            mCreateChild("Game/Players/Player", "Player", "ERROR: Player Object not Found"))
        pPlayer = eng::Ref<clPlayer>(obj->getComponent<clPlayer>());
}

void clEngine::mCreateRope() {
    if (eng::GameObject* obj = mCreateChild("Game/RopeLine", "Rope", "ERROR: Player Object not Found"))
        pRopeLine = eng::Ref<clRopeLine>(obj->getComponent<clRopeLine>());
}

void clRaceTypes::mEngine() {
    // What the course of this run holds: the stage and the active elements of each kind.
    eng::Trace::add("course", [](eng::JsonWriter& w) {
        // Looked up each time the entry is written, not at registration, so the counts come from
        // the asset manager of that moment. Without one, the entry returns false before writing
        // anything.
        clAssetManager* assets = clGameRefs::pAssetManager.get();
        if (!assets) return false;
        w.beginObject()
            .field("enemies", assets->mCountActive(clGameDefs::cGAME_ELEMENT_ENEMY))
            .field("hazards", assets->mCountActive(clGameDefs::cGAME_ELEMENT_HAZARD))
            .field("items", assets->mCountActive(clGameDefs::cGAME_ELEMENT_ITEM))
            .field("platforms", assets->mCountActive(clGameDefs::cGAME_ELEMENT_PLATFORM))
            .field("props", assets->mCountActive(clGameDefs::cGAME_ELEMENT_PROP))
            .field("stage", clGameData::pStage.pNumber)
            .endObject();
        return true;
    });
}
