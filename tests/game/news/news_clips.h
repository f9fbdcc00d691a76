#pragma once
// Real promotional clips for the news tests, one per game id.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

inline std::string clipBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A real clip for each game id the tests use (the manager keeps only a video that plays), made by
// the tool once for the whole build: the first test program to need them builds them aside and
// moves them into place.
inline std::string clipOf(std::int32_t id) {
    static const std::map<std::int32_t, std::string> clips = [] {
        const std::filesystem::path dir =
            std::filesystem::path(TOLLIMERE_BIN_DIR).parent_path() / "test-clips" / "news";
        if (!std::filesystem::exists(dir / "newsfeed" / "videos" / "77.mp4")) {
            const std::filesystem::path tmp = dir.string() + "-" + std::to_string(::getpid());
            std::filesystem::create_directories(tmp);
            std::filesystem::create_directories(dir.parent_path());
            std::ofstream(tmp / "src.json") << R"({"entries": [
                {"id": 12, "name": "a", "video": {"motif": "waves", "seconds": 1, "accent": "#ff0000"}},
                {"id": 31, "name": "b", "video": {"motif": "orbits", "seconds": 1, "accent": "#00ff00"}},
                {"id": 45, "name": "c", "video": {"motif": "blocks", "seconds": 1, "accent": "#0000ff"}},
                {"id": 77, "name": "d", "video": {"motif": "waves", "seconds": 1, "accent": "#ffffff"}}]})";
            const std::string cmd = std::string("'") + TOLLIMERE_BIN_DIR + "/tollimere-tool' news build '" +
                                    (tmp / "src.json").string() + "' -o '" + tmp.string() + "' >/dev/null";
            EXPECT_EQ(std::system(cmd.c_str()), 0);
            std::error_code ec;
            std::filesystem::rename(tmp, dir, ec); // another program may have been first
            std::filesystem::remove_all(tmp, ec);
        }
        std::map<std::int32_t, std::string> out;
        for (std::int32_t id : {12, 31, 45, 77})
            out[id] = clipBytes(dir / "newsfeed" / "videos" / (std::to_string(id) + ".mp4"));
        return out;
    }();
    const auto it = clips.find(id);
    return it != clips.end() ? it->second : clips.at(12);
}
