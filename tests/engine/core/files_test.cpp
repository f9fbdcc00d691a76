// Saving beside a file and reading it back: a link planted at a save's temporary or partial name
// is never followed, and start-up takes away what a killed save left without touching anything
// a link points to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "engine/core/files.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FilesTest : public ::testing::Test {
protected:
    FilesTest() {
        fs::remove_all(root);
        fs::create_directories(save);
        fs::create_directories(outside);
        std::ofstream(victim) << "precious";
    }
    ~FilesTest() override { fs::remove_all(root); }

    fs::path root = fs::temp_directory_path() / ("tollimere-files-" + std::to_string(::getpid()));
    fs::path save = root / "save", outside = root / "outside", victim = outside / "victim.txt";
};

TEST_F(FilesTest, ASaveNeverWritesThroughALinkAtItsTemporaryName) {
    const fs::path file = save / "profiles.dat";
    // A link to a file, a dangling link (which O_CREAT alone would create at its target) and a
    // link to a folder.
    const fs::path targets[] = {victim, outside / "made-through-the-link", outside};
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        fs::remove(file.string() + eng::kTemporarySuffix);
        fs::create_symlink(target, file.string() + eng::kTemporarySuffix);
        std::string error;
        ASSERT_TRUE(eng::writeFileReplacing(file.string(), std::vector<std::uint8_t>{'n', 'e', 'w'}, error))
            << error;
        EXPECT_EQ(readAll(victim), "precious");
        EXPECT_FALSE(fs::exists(outside / "made-through-the-link"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(readAll(file), "new");
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + eng::kTemporarySuffix)));
    }
    // The same for any fresh file: the partial file of a download.
    const std::string part = (save / "video.mp4").string() + eng::kPartialSuffix;
    fs::create_symlink(victim, part);
    std::string error;
    std::FILE* f = eng::createFreshFile(part, error);
    ASSERT_NE(f, nullptr) << error;
    std::fputs("body", f);
    std::fclose(f);
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(part)));
    EXPECT_EQ(readAll(part), "body");
}

TEST_F(FilesTest, StartUpRemovesStaleTemporariesAndLinksButNeverWhatTheyPointTo) {
    const std::string file = (save / "sound.dat").string();
    fs::create_symlink(victim, file + eng::kTemporarySuffix);
    std::ofstream(file + eng::kPartialSuffix) << "half";
    EXPECT_TRUE(eng::removeStaleTemporary(file));
    EXPECT_FALSE(fs::exists(fs::symlink_status(file + eng::kTemporarySuffix)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(file + eng::kPartialSuffix)));
    EXPECT_EQ(readAll(victim), "precious");
    // A folder in the way is not a save's to remove; a later save says it cannot write there.
    fs::create_directory(file + eng::kTemporarySuffix);
    EXPECT_FALSE(eng::removeStaleTemporary(file));
    EXPECT_TRUE(fs::is_directory(file + eng::kTemporarySuffix));
    std::string error;
    EXPECT_FALSE(eng::writeFileReplacing(file, std::vector<std::uint8_t>{1}, error));
    EXPECT_NE(error.find("cannot create " + file + eng::kTemporarySuffix), std::string::npos) << error;
}

// The hook hears of each file once it is in place (a browser then stores the folder), and of
// nothing that failed.
TEST_F(FilesTest, TheReplacedHookHearsOfEachReplacedFileOnly) {
    std::vector<std::string> heard;
    eng::setFileReplacedHook([&](const std::string& path) {
        heard.push_back(path);
        EXPECT_TRUE(fs::exists(path)) << path; // in place before anyone hears of it
        EXPECT_FALSE(fs::exists(path + ".tmp")) << path;
    });
    std::string error;
    const std::string file = (save / "profiles.dat").string();
    EXPECT_TRUE(eng::writeFileReplacing(file, std::vector<std::uint8_t>{1, 2, 3}, error)) << error;
    EXPECT_TRUE(eng::writeFileReplacing(file, std::vector<std::uint8_t>{4}, error)) << error;
    EXPECT_FALSE(
        eng::writeFileReplacing((save / "missing" / "x.dat").string(), std::vector<std::uint8_t>{1}, error));
    EXPECT_EQ(heard, (std::vector<std::string>{file, file}));
    eng::setFileReplacedHook(nullptr);
    EXPECT_TRUE(eng::writeFileReplacing(file, std::vector<std::uint8_t>{5}, error)) << error;
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace
