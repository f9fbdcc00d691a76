#pragma once
// A promotional clip made by the tool once per test program, and a file that is no video.
// Both live in one folder of this process, removed when the program ends.
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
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

// The tool's clip of `codec` ("mpeg4", the feed's default, or "h264", which browsers play).
inline std::string toolClip(const std::string& codec) {
    const auto dir = clipFolder() / codec;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "src.json")
        << R"({"entries": [{"id": 5, "name": "Clip", "video": {"motif": "orbits", )"
        << R"("seconds": 1, "codec": ")" << codec << R"("}}]})";
    const std::string cmd = std::string("'") + TOLLIMERE_BIN_DIR + "/tollimere-tool' news build '" +
                            (dir / "src.json").string() + "' -o '" + dir.string() + "' >/dev/null";
    if (std::system(cmd.c_str()) != 0) return std::string();
    return (dir / "newsfeed" / "videos" / "5.mp4").string();
}

inline const std::string& sampleClip() {
    static const std::string path = toolClip("mpeg4");
    return path;
}

inline const std::string& h264Clip() {
    static const std::string path = toolClip("h264");
    return path;
}

inline std::string notAVideo() {
    const auto p = clipFolder() / "notvideo.mp4";
    std::ofstream(p) << "<html>this is a web page, not a video</html>";
    return p.string();
}

// What a hostile news server may send as a video: a stream playlist naming another file (a local
// clip, a pipe), the first part of a real clip, a pipe itself.
inline std::string hlsPlaylist(const std::string& name, const std::string& target) {
    const auto p = clipFolder() / name;
    std::ofstream(p) << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:0\n"
                        "#EXTINF:10.0,\nfile://"
                     << target << "\n#EXT-X-ENDLIST\n";
    return p.string();
}

inline std::string truncatedClip() {
    const auto p = clipFolder() / "truncated.mp4";
    std::ifstream in(sampleClip(), std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream(p, std::ios::binary) << whole.substr(0, whole.size() / 2);
    return p.string();
}

// A named pipe no one writes to: opening it for reading blocks until a writer comes. Its name
// ends as a stream segment's may, so that a playlist's reader would open it.
inline std::string emptyFifo() {
    const auto p = clipFolder() / "fifo.ts";
    ::mkfifo(p.c_str(), 0600);
    return p.string();
}

// Lets a reader stuck in opening the pipe go: a writer comes and leaves at once.
inline void releaseFifoReaders(const std::string& fifo) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
}
