/*
 * Walks the main menu's notice line through its states by editing the fields of a level manager
 * and a profile manager: data missing, nothing to report, saving failed, course damaged. One test
 * does it all in sequence, and a step builds on what the steps before it left behind, so they
 * cannot be reordered freely. The static references must point at both managers before the first
 * notice is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/resources.h"
#include "level/clLevelManager.h"
#include "profile/clProfileManager.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"
#include "ui/screens/clSubMain.h"

namespace {

TEST(MainMenuNotice, SaysWhenTheCourseCannotStartOrProgressIsNotKept) {
    eng::Context ctx{1};
    const auto folder =
        std::filesystem::temp_directory_path() / ("tollimere-notice-" + std::to_string(::getpid()));
    // Both paths are set before the managers exist, so the level manager meets an absent data
    // folder from the start. The process id in the name keeps two runs at the same time apart.
    eng::Platform::setSaveFolder(folder.string());
    eng::Resources::setDataRoot((folder / "no-data").string());
    auto* levels = eng::scene().createObject("LevelManager")->addComponent<clLevelManager>();
    auto* profile = eng::scene().createObject("ProfileManager")->addComponent<clProfileManager>();
    clGameRefs::pLevelManager = eng::Ref<clLevelManager>(levels);
    clGameRefs::pProfileManager = eng::Ref<clProfileManager>(profile);
    clGameData::pStage.pNumber = 0;
    clBaseDefs::stElementEntry goal;
    goal.pType = clGameDefs::cGAME_ELEMENT_ITEM;
    goal.pID = 0;
    EXPECT_TRUE(levels->pDataMissing) << "no data folder here";
    EXPECT_EQ(clSubMain::mNotice(), "This level cannot start:\nthe game's data is missing");
    levels->pDataMissing = false;
    levels->pLoadError.clear();
    levels->pLevelDefs = {};
    levels->pLevelDefs.mAddPatternEntry();
    levels->pLevelDefs.mAddElementEntry(goal);
    profile->pSaveFailed = false;
    EXPECT_EQ(clSubMain::mNotice(), "");
    EXPECT_TRUE(levels->mCourseProblems(0).empty());

    profile->pSaveFailed = true;
    EXPECT_EQ(clSubMain::mNotice(), "Progress cannot be saved");

    // The goal was added while only pattern 0 existed, so pattern 1 counts 0 goals.
    levels->pLevelDefs.mAddPatternEntry(); // a course without a goal
    clGameData::pStage.pNumber = 1;
    EXPECT_EQ(levels->mCourseProblems(1),
              std::vector<std::string>{"pattern 1: 0 goals (item 0); exactly one is needed"});
    EXPECT_EQ(clSubMain::mNotice(), "This level cannot start:\nits course data is damaged");
    clGameData::pStage.pNumber = 5;
    EXPECT_EQ(levels->mCourseProblems(5),
              std::vector<std::string>{"stage 5 has no course: the level file has 2 patterns"});
    // A load error outranks the course checks: course 0, which had no problems above, now reports
    // this text alone.
    levels->pLoadError = "the level file cannot be read: short";
    EXPECT_EQ(levels->mCourseProblems(0), std::vector<std::string>{"the level file cannot be read: short"});
    clGameData::pStage.pNumber = 0;
    clGameRefs::pLevelManager = {};
    clGameRefs::pProfileManager = {};
    std::filesystem::remove_all(folder);
}

} // namespace
