/*
 * Gives each test a temporary folder, an engine context and a sound manager whose time advances
 * only by the frames the test runs. The constructor points the engine's save folder and data root
 * into that folder, which has to happen before a manager is made or a file is read. makeManager
 * then fills the clip lists in memory and marks loading as done; tests of the loading steps set
 * the step back or instantiate the template themselves. From there frame advances the engine and
 * channel shows the effect on an audio source.
 */
#pragma once
// A sound manager on the silent backend with its own save and data folders, built from the
// game's template, and clips made in code: music "00_Default" and "01_Game", sounds "00_S0" ...
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "audio/clSoundManager.h"
#include "engine/app/frame_loop.h"
#include "engine/app/platform.h"
#include "engine/audio/audio_source.h"
#include "engine/core/context.h"
#include "engine/core/resources.h"

class SoundWorld : public ::testing::Test {
protected:
    SoundWorld() {
        folder = std::filesystem::temp_directory_path() /
                 ("tollimere-sound-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left. Only "save" is
        // created; tests that load clips from files create "data" themselves.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "save");
        eng::Platform::setSaveFolder((folder / "save").string());
        eng::Resources::setDataRoot((folder / "data").string());
    }
    ~SoundWorld() override { std::filesystem::remove_all(folder); }

    // The manager as the boot loader makes it, with clips of `seconds` each.
    clSoundManager* makeManager(int aSounds = 17, float aSeconds = 1.0f) {
        eng::GameObject* obj = eng::instantiate("Managers/SoundManager");
        EXPECT_TRUE(obj);
        sound = obj->getComponent<clSoundManager>();
        // Silent mono at 1000 Hz, so one sample lasts a millisecond and 30 s takes 30000 samples.
        auto clip = [&](std::string name) {
            return eng::AudioClip::fromSamples(
                std::move(name), 1000, 1,
                std::vector<std::int16_t>(static_cast<std::size_t>(aSeconds * 1000), 0));
        };
        sound->pMusicList = {clip("00_Default"), clip("01_Game")};
        // The zero padding, as in "07_S" and "12_S", keeps name order equal to index order.
        for (int i = 0; i < aSounds; ++i)
            sound->pSoundList.push_back(clip((i < 10 ? "0" : "") + std::to_string(i) + "_S"));
        sound->pLoadStep = clSoundManager::cLOAD_AUDIO_STEP_COUNT;
        return sound;
    }
    // Channel 0 is the music and sounds start at 1; an index out of range throws.
    eng::AudioSource& channel(std::size_t i) { return *sound->pAudio.at(i).pSource.get(); }
    std::size_t soundChannels() const { return sound->pAudio.size() - 1; }
    void frame(float dt = 1.0f / 64.0f) { eng::runFrame(ctx, dt); }
    void frames(int n, float dt = 1.0f / 64.0f) {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }
    std::vector<std::uint8_t> fileBytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path soundFile() { return folder / "save" / "sound.dat"; }

    std::filesystem::path folder;
    eng::Context ctx{3};
    clSoundManager* sound = nullptr;
};
