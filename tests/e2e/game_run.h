/*
 * A test fixture that starts the game through the shell and reads back what it left on disk. Each
 * test gets one temporary folder; run() blocks until the process ends, and the readers then load
 * its files afresh on each call. The save folder outlives a run, so a second run() in the same
 * test continues from the first one's progress.
 */
#pragma once
// Runs the real game headless in a folder of its own: save folder, trace, log and input script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

class GameRun : public ::testing::Test {
protected:
    using path = std::filesystem::path;

    // The test name and process id keep parallel test processes apart. A subclass that overrides
    // this must call it before using dir.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("tollimere-e2e-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(save());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    path save() const { return dir / "save"; }
    path tracePath() const { return dir / "trace.jsonl"; }
    path logPath() const { return dir / "log.txt"; }

    static std::string readText(const path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Plays `script` (the input script's lines) for `frames` frames; the exit status. With
    // `seconds`, a game still running after that long is stopped (and the status says so).
    int run(int frames, const std::string& script = "", const std::string& extra = "", int seconds = 0) {
        const path input = dir / "in.txt";
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(input) << script;
        std::ostringstream cmd;
        // After the limit comes a terminate signal, then a kill 5 seconds later if the game
        // ignores it.
        if (seconds > 0) cmd << "timeout -k 5 " << seconds << " ";
        cmd << "'" << TOLLIMERE_BIN_DIR << "/tollimere' --headless --frames " << frames << " --save-dir '"
            << save().string() << "' --trace '" << tracePath().string() << "' --log '" << logPath().string()
            << "' --input '" << input.string() << "' " << extra << " >'" << (dir / "out.txt").string()
            << "' 2>&1";
        // This is the raw wait status, not the exit code: a timeout's 124 arrives as 31744 on
        // Linux, so compare only with 0.
        return std::system(cmd.str().c_str());
    }
    std::vector<nlohmann::json> trace() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(readText(tracePath()));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::string log() const { return readText(logPath()); }
    std::string output() const { return readText(dir / "out.txt"); }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        // Resuming past the match counts without overlap: "aa" in "aaaa" gives 2. `what` must not
        // be empty, or the search would never advance.
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
            ++n;
        return n;
    }

    path dir;
};
