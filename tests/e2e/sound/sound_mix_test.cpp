// What a player hears: the bot plays in a window with music and sounds on, and SDL's disk
// driver writes what the game mixes for the device (16-bit stereo) to a file read back here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int cRATE = 44100; // what the game asks of the device, which the disk driver grants
constexpr std::size_t cWINDOW = cRATE * 4 / 10;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Root mean square of both sides over each 0.4 s, in dB of full scale.
std::vector<double> levels(const std::vector<std::int16_t>& s) {
    std::vector<double> out;
    for (std::size_t at = 0; (at + cWINDOW) * 2 <= s.size(); at += cWINDOW) {
        double sum = 0;
        for (std::size_t i = at * 2; i < (at + cWINDOW) * 2; ++i)
            sum += static_cast<double>(s[i]) * s[i];
        out.push_back(10 * std::log10(std::max(1e-12, sum / (2.0 * cWINDOW))) - 20 * std::log10(32768.0));
    }
    return out;
}

TEST(SoundMix, TwoWinsInAWindowNeverClipStayNearTheMusicAndAreInStereo) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run to open a window in";
    const fs::path dir = fs::temp_directory_path() / ("tollimere-sound-mix-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    std::ofstream(dir / "save" / "sound.dat", std::ios::binary)
        << std::string("\x01\x01", 2); // music and sounds on
    const fs::path heard = dir / "heard.raw", trace = dir / "trace.jsonl";
    std::ostringstream cmd;
    cmd << "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" << heard.string()
        << "' xvfb-run -a -s '-screen 0 1280x1024x24' '" << TOLLIMERE_BIN_DIR
        << "/tollimere' --autoplay --dt 0.0166667 --frames 4200 --seed 1 --width 270 --height 480"
        << " --save-dir '" << (dir / "save").string() << "' --trace '" << trace.string() << "' --log '"
        << (dir / "log.txt").string() << "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str() << "\n" << readText(dir / "log.txt");

    int wins = 0;
    std::string before;
    std::istringstream lines(readText(trace));
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        if (!j.contains("engine")) continue;
        const std::string state = j["engine"]["pPrgCtrl"];
        wins += state == "Victory" && before != "Victory";
        before = state;
    }
    ASSERT_GE(wins, 2) << "the bot won twice";

    const std::string bytes = readText(heard);
    std::vector<std::int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    s.resize(s.size() / 2 * 2);
    ASSERT_GT(s.size(), static_cast<std::size_t>(cRATE) * 2 * 30) << "half a minute heard at least";

    int peak = 0, fullScale = 0;
    std::size_t apart = 0;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        for (std::size_t k : {i, i + 1}) {
            peak = std::max(peak, std::abs(static_cast<int>(s[k])));
            fullScale += s[k] >= 32767 || s[k] <= -32767;
        }
        apart += std::abs(s[i] - s[i + 1]) > 64;
    }
    EXPECT_EQ(fullScale, 0) << "samples at full scale";
    EXPECT_LT(peak, 32767);
    EXPECT_GT(static_cast<double>(apart) / static_cast<double>(s.size() / 2), 0.2) << "the two sides differ";

    // The music is what sounds most of the time; the loudest moment is a win's fanfare over it.
    std::vector<double> sounding;
    for (double l : levels(s))
        if (l > -60) sounding.push_back(l);
    ASSERT_GT(sounding.size(), 20u);
    std::sort(sounding.begin(), sounding.end());
    const double music = sounding[sounding.size() / 2], loudest = sounding.back();
    std::cout << "heard " << s.size() / 2 / cRATE << " s, peak " << 20 * std::log10(peak / 32768.0)
              << " dBFS; music " << music << " dBFS, loudest 0.4 s " << loudest << " dBFS (+"
              << loudest - music << " dB); sides apart in "
              << 100.0 * static_cast<double>(apart) / static_cast<double>(s.size() / 2) << "% of frames\n";
    // 3 dB on a quiet machine; a busy one shifts what the disk driver hears by a dB or so.
    EXPECT_LT(loudest - music, 5.0) << "the win rises a few dB over the music at most";
    fs::remove_all(dir);
}

} // namespace
