#pragma once
// A promotional clip made by the tool once per test program, and a file that is no video.
// Both live in one folder of this process, removed when the program ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline const std::filesystem::path& clipFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("tollimere-video-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline const std::string& sampleClip() {
    static const std::string path = [] {
        const auto& dir = clipFolder();
        std::ofstream(dir / "src.json")
            << R"({"entries": [{"id": 5, "name": "Clip", "video": {"motif": "orbits", "seconds": 1}}]})";
        const std::string cmd = std::string("'") + TOLLIMERE_BIN_DIR + "/tollimere-tool' news build '" +
                                (dir / "src.json").string() + "' -o '" + dir.string() + "' >/dev/null";
        if (std::system(cmd.c_str()) != 0) return std::string();
        return (dir / "newsfeed" / "videos" / "5.mp4").string();
    }();
    return path;
}

inline std::string notAVideo() {
    const auto p = clipFolder() / "notvideo.mp4";
    std::ofstream(p) << "<html>this is a web page, not a video</html>";
    return p.string();
}
