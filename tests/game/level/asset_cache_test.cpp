// The asset cache: creation on demand, reuse of free instances, the calling protocol, reset.
#include <functional>

#include "course_world.h"
#include "level/clEnemy.h"
#include "level/clHazard.h"
#include "level/clItem.h"
#include "level/clPlatform.h"
#include "level/clProp.h"

namespace {

constexpr std::int32_t kPlatform = clGameDefs::cGAME_ELEMENT_PLATFORM;
constexpr std::int32_t kItem = clGameDefs::cGAME_ELEMENT_ITEM;
// The cache's log prints this kind as type 4, which a test below relies on.
constexpr std::int32_t kHazard = clGameDefs::cGAME_ELEMENT_HAZARD;
constexpr std::int32_t kEnemy = clGameDefs::cGAME_ELEMENT_ENEMY;
constexpr std::int32_t kProp = clGameDefs::cGAME_ELEMENT_PROP;

using AssetCache = CourseWorld;

// Shows the order of calls the cache expects: mCreateAsset picks or makes an instance and selects
// it, still inactive, and mSetAssetDefaults then places and activates the selected one. An
// instance is free exactly when it is inactive.
TEST_F(AssetCache, LiveInstancesAreNeverSharedAndTheFirstFreedSlotIsReused) {
    eng::GameObject* a = place(kHazard, 0);
    eng::GameObject* b = place(kHazard, 0);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    // Both slots are now free, so the next request has a choice and must take the lower one.
    a->setActive(false);
    b->setActive(false);

    eng::GameObject* c = assets().mCreateAsset(kHazard, 0);
    EXPECT_EQ(c, a) << "lowest free slot first";
    EXPECT_FALSE(c->activeSelf()) << "handed out inactive until its start values";
    EXPECT_EQ(c->transform().position(), eng::Vec3(0));
    EXPECT_EQ(assets().mGetAssetSceneObject(), a);
    assets().mSetAssetDefaults(kHazard, 0, eng::Vec3(1, 0, 40), eng::Vec3(0), clMonoBase::enBehavior::Null,
                               0.0f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().position(), eng::Vec3(1, 0, 40));
    // Still the two instances from the start, so the request was met without making a third.
    EXPECT_EQ(assets().pHazards.size(), 2u);
}

TEST_F(AssetCache, AFreeInstanceOfAnotherDefinitionIsNotHandedOut) {
    eng::GameObject* rock = place(kHazard, 1);
    // The rock is free, but it has id 1. A request for id 0 must pass it over and make a new
    // object, as an instance keeps the definition it was made from.
    rock->setActive(false);
    eng::GameObject* buoy = assets().mCreateAsset(kHazard, 0);
    EXPECT_NE(buoy, rock);
    EXPECT_EQ(buoy->name(), "Hazard_00");
}

TEST_F(AssetCache, ABarrierAnswersNoneAndTheFollowingStartValuesDoNothing) {
    eng::GameObject* hazard = place(kHazard, 0);
    // Freed so that a selection left over from this request would show: the start values below
    // would then wake the hazard up.
    hazard->setActive(false);
    // The selection of the hazard list must not survive a request without a list.
    EXPECT_EQ(assets().mCreateAsset(clGameDefs::cGAME_ELEMENT_BARRIER, 0), nullptr);
    // A barrier has no list of its own, so the request is logged, answers null and clears the
    // selection.
    EXPECT_TRUE(log->contains("Null List"));
    EXPECT_EQ(assets().mGetAssetSceneObject(), nullptr);
    assets().mSetAssetDefaults(clGameDefs::cGAME_ELEMENT_BARRIER, 0, eng::Vec3(5), eng::Vec3(0),
                               clMonoBase::enBehavior::Null, 0.0f);
    EXPECT_FALSE(hazard->activeSelf());
    // Start values after a request that gave nothing are passed over without a further message.
    EXPECT_FALSE(log->contains("Null with Type: "));
}

TEST_F(AssetCache, AMissingTemplateIsReportedWithItsFullPathAndCreatesNothing) {
    // Every definition has a template; an id beyond the table has none.
    EXPECT_EQ(assets().mCreateAsset(kHazard, 14), nullptr);
    // Hazard ids run from 0 to 13, so 14 is the first without a template. The failed request must
    // leave no empty slot in the list.
    EXPECT_TRUE(log->contains("Asset Not Found: Game/Hazards/14"));
    EXPECT_TRUE(assets().pHazards.empty());
    assets().mSetAssetDefaults(kHazard, 14, eng::Vec3(0), eng::Vec3(0), clMonoBase::enBehavior::Null, 0.0f);
    EXPECT_FALSE(log->contains("Null with Type: "));
}

TEST_F(AssetCache, ResetDestroysEveryInstanceAndTheNextRequestMakesANewOne) {
    // References and not pointers, because the objects are destroyed below and have to be asked
    // about afterwards.
    eng::Ref<eng::GameObject> platform(place(kPlatform, 0));
    eng::Ref<eng::GameObject> swimmer(place(kItem, 1));
    eng::Ref<eng::GameObject> prop(place(kProp, 2));
    assets().mReset();
    // The destroyed objects are looked at only after a frame has run, while the lists are empty as
    // soon as they are checked.
    frame();
    EXPECT_FALSE(platform.alive());
    EXPECT_FALSE(swimmer.alive());
    EXPECT_FALSE(prop.alive());
    EXPECT_TRUE(assets().pPlatforms.empty() && assets().pItems.empty() && assets().pProps.empty());
    // -1 in both fields means that nothing is selected.
    EXPECT_EQ(assets().pCurrent.pIndex, -1);
    EXPECT_EQ(assets().pCurrent.pType, -1);
    eng::GameObject* again = place(kPlatform, 0);
    ASSERT_NE(again, nullptr);
    // Compared through the reference and not by address, since a new object may be given the
    // memory of the old one.
    EXPECT_FALSE(platform.refersTo(again));
    EXPECT_EQ(assets().pPlatforms.size(), 1u);
}

TEST_F(AssetCache, AnInstanceDestroyedBehindItsBackIsReportedAndNeverHandedOut) {
    eng::GameObject* first = place(kHazard, 0);
    first->setActive(false);
    eng::Ref<eng::GameObject> gone(first);
    // Destroyed without telling the cache, whose list still has the entry.
    eng::destroy(first);
    frame();
    eng::GameObject* next = assets().mCreateAsset(kHazard, 0);
    EXPECT_TRUE(log->contains("Null: type: 4 id: 0 name: Hazard_00"));
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(gone.refersTo(next));
    // The dead entry keeps slot 0, so the replacement is added behind it as slot 1.
    EXPECT_EQ(assets().pCurrent.pIndex, 1);
}

// Every definition of every kind has its template, named after it, in its playfield folder,
// with the element component of its class.
struct stDefinition {
    std::int32_t pType;
    std::int32_t pID;
    const char* pName;
    const char* pFolder;
    // Answers whether the object carries the component class expected for this row.
    std::function<bool(eng::GameObject&)> pHasClass;
};

// Turns a class known at compile time into a test that can be stored in a table row.
template <class T> std::function<bool(eng::GameObject&)> is() {
    return [](eng::GameObject& o) { return o.getComponent<T>() != nullptr; };
}

TEST_F(AssetCache, EveryDefinitionLoadsItsTemplateWithItsElementClass) {
    // For hazards the id is a position and not the number in the name: the names skip from 05 to
    // 10, so id 6 is Hazard_10 and id 13 is Hazard_17.
    std::vector<stDefinition> rows = {
        {kHazard, 0, "Hazard_00", "Hazards", is<clHazard_00>()},
        {kHazard, 1, "Hazard_01", "Hazards", is<clHazard_01>()},
        {kHazard, 2, "Hazard_02", "Hazards", is<clHazard_02>()},
        {kHazard, 3, "Hazard_03", "Hazards", is<clHazard_03>()},
        {kHazard, 4, "Hazard_04", "Hazards", is<clHazard_04>()},
        {kHazard, 5, "Hazard_05", "Hazards", is<clHazard_05>()},
        {kHazard, 6, "Hazard_10", "Hazards", is<clHazard_10>()},
        {kHazard, 7, "Hazard_11", "Hazards", is<clHazard_11>()},
        {kHazard, 8, "Hazard_12", "Hazards", is<clHazard_12>()},
        {kHazard, 9, "Hazard_13", "Hazards", is<clHazard_13>()},
        {kHazard, 10, "Hazard_14", "Hazards", is<clHazard_14>()},
        {kHazard, 11, "Hazard_15", "Hazards", is<clHazard_15>()},
        {kHazard, 12, "Hazard_16", "Hazards", is<clHazard_16>()},
        {kHazard, 13, "Hazard_17", "Hazards", is<clHazard_17>()},
        {kItem, 0, "Item_00", "Items", is<clItem_00>()},
        {kItem, 1, "Item_01", "Items", is<clItem_01>()},
        {kItem, 2, "Item_02", "Items", is<clItem_02>()},
        {kProp, 0, "Prop_00", "Props", is<clProp>()},
        {kProp, 1, "Prop_01", "Props", is<clProp>()},
        {kProp, 2, "Prop_02", "Props", is<clProp>()},
        {kProp, 3, "Prop_03", "Props", is<clProp_03>()},
        {kEnemy, 0, "Enemy_00", "Enemies", is<clEnemy_00>()},
    };
    // The rows keep only the pointers from c_str(), so these strings must stay unchanged and alive
    // for as long as the table is used.
    static const std::string platformNames[19] = {"Platform_00", "Platform_01", "Platform_02", "Platform_03",
                                                  "Platform_04", "Platform_05", "Platform_06", "Platform_07",
                                                  "Platform_08", "Platform_09", "Platform_10", "Platform_11",
                                                  "Platform_12", "Platform_13", "Platform_14", "Platform_15",
                                                  "Platform_16", "Platform_17", "Platform_18"};
    for (int i = 0; i < 19; ++i)
        rows.push_back({kPlatform, i, platformNames[i].c_str(), "Platforms", is<clPlatform>()});

    for (const stDefinition& row : rows) {
        SCOPED_TRACE(row.pName);
        eng::GameObject* obj = place(row.pType, row.pID);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->name(), row.pName);
        EXPECT_TRUE(row.pHasClass(*obj));
        // Stops here for an object without a parent, because the next line reads the parent's
        // name.
        ASSERT_NE(obj->transform().parent(), nullptr);
        EXPECT_EQ(obj->transform().parent()->name(), row.pFolder);
        // Asked for by the shared base class, so one lookup serves every kind of element.
        auto* element = obj->getComponent<clMonoBase>();
        EXPECT_EQ(element->pID, row.pID);
        EXPECT_EQ(element->pType, row.pType);
        EXPECT_TRUE(obj->activeSelf());
    }
    // Checked once after the loop, so a single missing template among all the rows would show up
    // here.
    EXPECT_FALSE(log->contains("Asset Not Found: "));
    EXPECT_FALSE(log->contains("Null with Type: "));
}

TEST_F(AssetCache, AnEnemyIsActivatedWhereTheCacheLeftIt) {
    eng::GameObject* enemy = place(kEnemy, 0, eng::Vec3(3, 0, 30), eng::Vec3(0, 90, 0));
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->activeSelf());
    // The requested position (3, 0, 30) is not applied: the enemy is active but still at the
    // origin.
    EXPECT_EQ(enemy->transform().position(), eng::Vec3(0));
}

// The variant that takes only a position activates the object but neither moves it to (4, 0, 4)
// nor sets pEnabled. Callers that need those have to use the full variant.
TEST_F(AssetCache, ShortStartValueVariantsOnlyActivate) {
    eng::GameObject* buoy = assets().mCreateAsset(kHazard, 0);
    assets().mSetAssetDefaults(kHazard, 0, eng::Vec3(4, 0, 4));
    EXPECT_TRUE(buoy->activeSelf());
    EXPECT_EQ(buoy->transform().position(), eng::Vec3(0));
    EXPECT_FALSE(buoy->getComponent<clHazard>()->pEnabled);
}

// With mPerformCache answering false, a request to create instances in advance adds nothing to the
// list; instances come into being only on demand.
TEST_F(AssetCache, PreCreationIsOff) {
    EXPECT_FALSE(assets().mPerformCache());
    assets().mCreateAssetCache(kHazard, 0, 3, 2, false);
    EXPECT_TRUE(assets().pHazards.empty());
}

} // namespace
