// The real game, headless, from boot to the main menu with the course of every stage built
// behind it: nothing is missing and every element of the pattern stands on the sea.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putInt32(std::string& aBytes, std::size_t aOffset, std::int32_t aValue) {
    for (int i = 0; i < 4; ++i)
        aBytes[aOffset + static_cast<std::size_t>(i)] = static_cast<char>((aValue >> (8 * i)) & 0xff);
}

class CourseRun : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tollimere-e2e-course-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(int aFrames, const fs::path& aTrace, const fs::path& aLog) {
        std::ostringstream cmd;
        cmd << "'" << TOLLIMERE_BIN_DIR << "/tollimere' --headless --frames " << aFrames << " --save-dir '"
            << (dir / "save").string() << "' --trace '" << aTrace.string() << "' --log '" << aLog.string()
            << "' 2>/dev/null";
        return std::system(cmd.str().c_str());
    }

    fs::path dir;
};

// Active elements per kind that a pattern places: kinds without a list place nothing.
std::map<std::string, int> expectedCounts(int aStage) {
    char name[32];
    std::snprintf(name, sizeof name, "stage_%02d.json", aStage);
    const auto doc =
        nlohmann::json::parse(readText(fs::path(TOLLIMERE_SOURCE_DIR) / "content" / "levels" / name));
    std::map<std::string, int> counts{
        {"platforms", 0}, {"items", 0}, {"hazards", 0}, {"enemies", 0}, {"props", 0}};
    static const std::map<int, std::string> kinds{
        {1, "platforms"}, {2, "items"}, {4, "hazards"}, {5, "enemies"}, {6, "props"}};
    for (const auto& e : doc["elements"])
        if (auto it = kinds.find(e["type"].get<int>()); it != kinds.end()) ++counts[it->second];
    return counts;
}

TEST_P(CourseRun, EveryElementOfTheStageIsBuiltBehindTheMainMenu) {
    const int stage = GetParam();
    const fs::path trace = dir / "trace.jsonl", log = dir / "log.txt";
    // A first launch writes the fresh profile; then the profile is moved on to the stage.
    ASSERT_EQ(run(20, dir / "first.jsonl", dir / "first.txt"), 0);
    const fs::path profile = dir / "save" / "profiles.dat";
    std::string bytes = readText(profile);
    ASSERT_EQ(bytes.size(), 101u);
    putInt32(bytes, 10, stage);     // stage index
    putInt32(bytes, 14, stage + 1); // level number shown
    std::ofstream(profile, std::ios::binary | std::ios::trunc) << bytes;

    ASSERT_EQ(run(150, trace, log), 0);
    const std::string text = readText(log);
    for (const char* fault :
         {"Asset Not Found: ", "Null List", "Null with Type: ", "Null: type: ", "ERROR: clEngine"})
        EXPECT_EQ(text.find(fault), std::string::npos) << fault;

    std::istringstream in(readText(trace));
    nlohmann::json last;
    for (std::string line; std::getline(in, line);)
        last = nlohmann::json::parse(line);
    ASSERT_TRUE(last.contains("course"));
    EXPECT_EQ(last["course"]["stage"], stage);
    for (const auto& [kind, n] : expectedCounts(stage))
        EXPECT_EQ(last["course"][kind], n) << kind;
}

INSTANTIATE_TEST_SUITE_P(Stages, CourseRun, ::testing::Range(0, 7));

} // namespace
