// Extra gamepad mappings: a sound file is taken, and a pipe or an endless file in its place is
// refused at once instead of holding the window's start-up.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/app/gamepad_mappings.h"

namespace {

namespace fs = std::filesystem;

TEST(GamepadMappings, ASoundFileIsTakenAndAPipeOrAHugeFileIsRefused) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const fs::path dir = fs::temp_directory_path() / ("tollimere-pads-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path good = dir / "good.txt", pipe = dir / "pipe.txt", huge = dir / "huge.txt";
    std::ofstream(good) << "# one pad\n03000000fefe0000abcd000001000000,Test "
                           "Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(huge) << std::string(eng::kMaxGamepadMappingBytes + 1, '#');
    std::string error;
    EXPECT_EQ(eng::loadGamepadMappings(good.string(), error), 1) << error;
    EXPECT_EQ(eng::loadGamepadMappings(pipe.string(), error), -1);
    EXPECT_NE(error.find("it is a pipe"), std::string::npos) << error;
    EXPECT_EQ(eng::loadGamepadMappings(huge.string(), error), -1);
    EXPECT_NE(error.find("more than the"), std::string::npos) << error;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    fs::remove_all(dir);
}

} // namespace
