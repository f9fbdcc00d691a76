#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "clip_fixture.h"
#include "engine/video/mp4_outline.h"
#include "engine/video/video_decoder.h"

// The outline is what a browser's build knows of a clip before the browser plays it, and what its
// download check refuses on: it must refuse what the desktop's decoder refuses.
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string written(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto p = clipFolder() / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

// The clip with the last `from` renamed `to`: a box or sample entry's type, in the "moov" box at
// the end of the tool's clips (the file type box before it may name "avc1" too).
std::vector<std::uint8_t> renamed(std::vector<std::uint8_t> b, const char* from, const char* to) {
    auto at = std::find_end(b.begin(), b.end(), from, from + 4);
    if (at != b.end()) std::copy(to, to + 4, at);
    return b;
}

// The clip with its picture width (in the sample entry of `codec`) set to `width`.
std::vector<std::uint8_t> widened(std::vector<std::uint8_t> b, const char* codec, int width) {
    auto at = std::find_end(b.begin(), b.end(), codec, codec + 4);
    if (at != b.end()) {
        at[4 + 24] = static_cast<std::uint8_t>(width >> 8);
        at[4 + 25] = static_cast<std::uint8_t>(width);
    }
    return b;
}

TEST(Mp4Outline, TheToolsClipsReadWithTheirCodecAndSize) {
    struct Case {
        std::string path, codec, codecs;
    };
    for (const Case& c : {Case{sampleClip(), "mp4v", "mp4v.20"}, Case{h264Clip(), "avc1", "avc1."}}) {
        SCOPED_TRACE(c.path);
        ASSERT_FALSE(c.path.empty()) << "the tool made no clip";
        const auto b = bytesOf(c.path);
        eng::Mp4Outline o;
        std::string error;
        ASSERT_TRUE(eng::readMp4Outline(b.data(), b.size(), o, error)) << error;
        EXPECT_EQ(o.codec, c.codec);
        EXPECT_TRUE(o.codecs.starts_with(c.codecs)) << o.codecs;
        EXPECT_EQ(o.width, 320);
        EXPECT_EQ(o.height, 240);
        EXPECT_TRUE(eng::checkVideo(c.path, error)) << error;
    }
    // An H.264 clip names its profile and level: six hex digits, as a browser is asked about it.
    const auto b = bytesOf(h264Clip());
    eng::Mp4Outline o;
    std::string error;
    ASSERT_TRUE(eng::readMp4Outline(b.data(), b.size(), o, error));
    EXPECT_EQ(o.codecs.size(), std::string("avc1.640015").size()) << o.codecs;
}

TEST(Mp4Outline, RefusesWhatTheDesktopsDecoderRefusesWithTheReason) {
    const auto clip = bytesOf(sampleClip()), h264 = bytesOf(h264Clip());
    ASSERT_FALSE(clip.empty());
    ASSERT_FALSE(h264.empty());
    std::vector<std::uint8_t> strays = clip;
    strays.insert(strays.end(), {1, 2, 3});
    // The box after the file type box says it is 4 bytes long.
    std::vector<std::uint8_t> tiny = clip;
    const std::size_t next = clip[3];
    ASSERT_LT(next + 4, tiny.size());
    std::copy_n(std::vector<std::uint8_t>{0, 0, 0, 4}.begin(), 4,
                tiny.begin() + static_cast<std::ptrdiff_t>(next));
    // The outline is stricter than FFmpeg where a file is not whole but its pictures can still be
    // found, or its boxes lie about what its pictures hold: there the desktop's verdict is not
    // asked.
    struct Case {
        std::string name, path, why;
        bool desktopRefuses = true;
    };
    const std::vector<Case> cases = {
        {"a web page", notAVideo(), "not an MP4 file"},
        {"a playlist", hlsPlaylist("list.m3u8", sampleClip()), "not an MP4 file"},
        {"the first half of a clip", truncatedClip(), "cut short"},
        {"stray bytes at the end", written("strays.mp4", strays), "cut short", false},
        {"a box shorter than its header", written("tiny.mp4", tiny), "damaged", false},
        {"no moov", written("nomoov.mp4", renamed(clip, "moov", "junk")), "no moov box"},
        {"no mdat", written("nomdat.mp4", renamed(clip, "mdat", "junk")), "no mdat box", false},
        {"no video track", written("novideo.mp4", renamed(clip, "vide", "soun")), "no video track"},
        {"another codec", written("hevc.mp4", renamed(h264, "avc1", "hvc1")), "hvc1, not H.264"},
        {"H.264 without its configuration", written("noavcc.mp4", renamed(h264, "avcC", "free")),
         "no decoder configuration", false},
        {"pictures too wide", written("wide.mp4", widened(clip, "mp4v", 5000)), "larger than 4096", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = bytesOf(c.path);
        eng::Mp4Outline o;
        std::string error;
        EXPECT_FALSE(eng::readMp4Outline(b.data(), b.size(), o, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        std::string desktop;
        if (c.desktopRefuses) {
            EXPECT_FALSE(eng::checkVideo(c.path, desktop)) << "the desktop plays it";
        }
    }
    // Larger than a video may be, refused before a byte is read.
    std::vector<std::uint8_t> huge(eng::cMAX_VIDEO_BYTES + 1);
    std::copy(clip.begin(), clip.end(), huge.begin());
    eng::Mp4Outline o;
    std::string error;
    EXPECT_FALSE(eng::readMp4Outline(huge.data(), huge.size(), o, error));
    EXPECT_NE(error.find("more than the 67108864"), std::string::npos) << error;
}

} // namespace
