/*
 * Builds and tears down the world of an ad test. The constructor clears static state left by the
 * test before and writes the settings; a test may then change settings, calls boot to make the
 * managers, and lets time pass with frame and seconds.
 */
#pragma once
// A fresh world with an ad manager on an emulated phone and the local ad network, fast loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "ads/clAdManager.h"
#include "ads/clAdServices.h"
#include "engine/app/frame_loop.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/device/local_ad_network.h"
#include "profile/clProfileManager.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clNotificationCenter.h"

class AdsWorld : public ::testing::Test {
protected:
    AdsWorld() {
        // Process id and test name keep tests running side by side out of each other's save
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("tollimere-ads-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        eng::Platform::setSaveFolder(folder.string());
        clGameRefs::mClear();
        clAdServices::mReset();
        clGameData::pLocalization = {};
        set("platform.device", "android");
        set("ads.network", "local");
        set("ads.load_delay", "0.5");
        set("ads.close_delay", "1");
        set("ads.video_length", "2");
    }
    ~AdsWorld() override {
        // This body runs before ctx is destroyed, so the static references are cleared while the
        // world still exists.
        clGameRefs::mClear();
        clAdServices::mReset();
        std::filesystem::remove_all(folder);
    }
    void set(const std::string& key, const std::string& value) { ctx.settings().set(key, value); }
    // The managers as the loader makes them; the ad manager starts its consent flow.
    void boot(bool start = true) {
        profile = eng::scene().createObject("ProfileManager")->addComponent<clProfileManager>();
        clGameRefs::pProfileManager = eng::Ref<clProfileManager>(profile);
        ads = eng::scene().createObject("AdManager")->addComponent<clAdManager>();
        clGameRefs::pAdManager = eng::Ref<clAdManager>(ads);
        if (start) ads->mStart();
    }
    eng::LocalAdNetwork& network() { return *clAdServices::mLocal(); }
    void frame() { eng::runFrame(ctx, 1.0f / 60.0f); }
    void seconds(float s) {
        // Adding a half rounds to the nearest frame instead of cutting off: 1.5 s is 90 frames.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            frame();
    }

    std::filesystem::path folder;
    eng::Context ctx{7};
    // Both point into the scene and stay null until boot.
    clProfileManager* profile = nullptr;
    clAdManager* ads = nullptr;
};
