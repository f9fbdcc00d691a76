// Every name and folder the engine uses comes from what the game hands it at start-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/font.h"

namespace {

namespace fs = std::filesystem;
using eng::Platform;

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; // fonts-dejavu-core

// An environment variable set for one test; the old value comes back after it.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned. The name is kept as a bare pointer, so it must outlive this object; the tests pass
    // literals.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was unset is removed again rather than left empty, which is why the old
    // value is optional.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps over a newer one.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class IdentityTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("engine-identity-" + std::to_string(::getpid()));
    // Read while the fixture is built, before a test can change the root by setting an identity.
    std::string savedRoot = eng::Resources::dataRoot();
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Platform and Resources hold their settings for the whole process, so each is put back for
    // the next test. The test's own locals are gone by now: its variables are restored, and an
    // opener that captured a local must not stay installed. The data root comes after the
    // identity, which can change it.
    void TearDown() override {
        Platform::setIdentity({});
        Platform::setSaveFolder("");
        Platform::setHeadless(false);
        Platform::setUrlOpener(nullptr);
        eng::Resources::setDataRoot(savedRoot);
        fs::remove_all(dir);
    }
};

TEST_F(IdentityTest, TheGameNamesItsSaveAndConfigFolders) {
    ScopedEnv data("XDG_DATA_HOME", (dir / "data").string()),
        config("XDG_CONFIG_HOME", (dir / "config").string());
    eng::AppIdentity id;
    id.saveFolderName = "ketch";
    id.configFolderName = "ketch-settings";
    Platform::setIdentity(id);
    // An empty folder means no override, so the path is built from XDG_DATA_HOME and the game's
    // folder name.
    Platform::setSaveFolder("");
    EXPECT_EQ(Platform::saveFolder(), (dir / "data" / "ketch").string() + "/");
    EXPECT_TRUE(fs::is_directory(dir / "data" / "ketch")) << "created on first use";
    EXPECT_EQ(Platform::configFolder(), (dir / "config" / "ketch-settings").string() + "/");
    // An explicit folder is used as given, without the game's name added, and still gets its
    // closing slash.
    Platform::setSaveFolder((dir / "elsewhere").string());
    EXPECT_EQ(Platform::saveFolder(), (dir / "elsewhere").string() + "/");
}

TEST_F(IdentityTest, TheGamesVariablesPointAtAnotherDataFolderAndFont) {
    eng::AppIdentity id;
    id.fontFile = (dir / "missing.ttf").string();
    id.dataFolderVariable = "KETCH_DATA";
    id.fontVariable = "KETCH_FONT";
    {
        eng::ScopedLogCapture log;
        // Set before the identity, because setIdentity is the call that applies the data folder
        // variable.
        eng::Resources::setDataRoot("beside-the-binary");
        Platform::setIdentity(id);
        EXPECT_EQ(eng::Resources::dataRoot(), "beside-the-binary") << "an unset variable changes nothing";
        EXPECT_FALSE(eng::Font::defaultFont().ok());
        EXPECT_TRUE(log->contains("ERROR: cannot load font " + id.fontFile));
    }
    ScopedEnv data("KETCH_DATA", dir.string()), font("KETCH_FONT", kFont);
    // The same identity is handed over again so that the variables now set take effect; the font
    // that failed to load above must be tried afresh, this time from KETCH_FONT instead of the
    // missing file.
    Platform::setIdentity(id);
    EXPECT_EQ(eng::Resources::dataRoot(), dir.string());
    ASSERT_TRUE(eng::Font::defaultFont().ok());
    EXPECT_GT(eng::Font::defaultFont().lineWidth("Ketch"), 0);
}

TEST_F(IdentityTest, AGameThatNamesNoFontIsToldSo) {
    eng::ScopedLogCapture log;
    Platform::setIdentity({});
    EXPECT_FALSE(eng::Font::defaultFont().ok());
    // A font that didn't load can still be asked for widths, and answers 0.
    EXPECT_EQ(eng::Font::defaultFont().lineWidth("Ketch"), 0);
    EXPECT_TRUE(log->contains("ERROR: no font named"));
}

TEST_F(IdentityTest, LinksGoToTheDriverAndOnlyToTheLogWhenHeadless) {
    std::vector<std::string> opened;
    Platform::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        // Returning false tells the driver's answer apart from the headless one, which is true.
        return false;
    });
    EXPECT_FALSE(Platform::openUrl("https://links.invalid/a")) << "the driver's answer";
    Platform::setHeadless(true);
    eng::ScopedLogCapture log;
    EXPECT_TRUE(Platform::openUrl("https://links.invalid/b"));
    EXPECT_TRUE(log->contains("Open URL: https://links.invalid/b"));
    // Only the first link reached the opener; the headless one went to the log alone.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://links.invalid/a"}));
}

} // namespace
