// The window is made on a thread of its own while the first scene is built: when there is no
// display to make it on, the game still stops at once with the reason, after building nothing more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(WindowOpen, WithoutADisplayTheGameStopsWithTheReason) {
    const fs::path dir = fs::temp_directory_path() / ("tollimere-e2e-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    const fs::path errFile = dir / "err.txt", logFile = dir / "log.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" +
                            std::string(TOLLIMERE_BIN_DIR) + "/tollimere' --frames 5 --save-dir '" +
                            (dir / "save").string() + "' --log '" + logFile.string() + "' >/dev/null 2>'" +
                            errFile.string() + "'";
    const int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(err.find("cannot start the display"), std::string::npos) << err;
    fs::remove_all(dir);
}

} // namespace
