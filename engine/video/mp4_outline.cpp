#include "engine/video/mp4_outline.h"

#include <cstdio>

namespace eng {
namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// One box: its four-letter type and its contents, [body, end) within the file.
struct Box {
    std::string type;
    std::size_t at = 0, body = 0, end = 0;
};

// The boxes of [begin, end), each whole, in order, until `visit` answers false; false with `error`
// at the first that is not whole. A size of 0 runs to `end`.
template <typename Visit>
bool eachBox(const std::uint8_t* d, std::size_t begin, std::size_t end, std::string& error, Visit visit) {
    for (std::size_t at = begin; at < end;) {
        if (end - at < 8) {
            error = "the file is cut short (" + std::to_string(end - at) + " stray bytes at byte " +
                    std::to_string(at) + ")";
            return false;
        }
        Box b;
        b.at = at;
        for (std::size_t i = at + 4; i < at + 8; ++i) // said in the log: printable only
            b.type += d[i] >= 0x20 && d[i] < 0x7f ? static_cast<char>(d[i]) : '?';
        std::uint64_t size = be32(d + at);
        b.body = at + 8;
        if (size == 1) {
            if (end - at < 16) {
                error = "the file is cut short (the " + b.type + " box at byte " + std::to_string(at) + ")";
                return false;
            }
            size = static_cast<std::uint64_t>(be32(d + at + 8)) << 32 | be32(d + at + 12);
            b.body = at + 16;
        } else if (size == 0) {
            size = end - at;
        }
        if (size < b.body - at || size > end - at) {
            error = "the file is cut short or damaged (its " + b.type + " box at byte " + std::to_string(at) +
                    " says " + std::to_string(size) + " bytes; " + std::to_string(end - at) + " are left)";
            return false;
        }
        b.end = at + static_cast<std::size_t>(size);
        if (!visit(b)) return false;
        at = b.end;
    }
    return true;
}

// The first box of `type` directly inside `parent`; false when there is none or a box is damaged.
bool child(const std::uint8_t* d, const Box& parent, std::size_t skip, const char* type, Box& out) {
    std::string ignored;
    bool found = false;
    eachBox(d, parent.body + skip, parent.end, ignored, [&](const Box& b) {
        if (b.type != type) return true;
        out = b;
        found = true;
        return false;
    });
    return found;
}

std::string hex2(std::uint8_t v) {
    char s[3];
    std::snprintf(s, sizeof s, "%02x", v);
    return s;
}

// A track's handler (trak/mdia/hdlr) and its first sample entry (trak/mdia/minf/stbl/stsd): false
// with `error` empty for a track that is no video, set for a video track that is damaged or holds
// another codec.
bool videoTrack(const std::uint8_t* d, const Box& trak, Mp4Outline& out, std::string& error) {
    error.clear();
    Box mdia, hdlr, minf, stbl, stsd, entry;
    if (!child(d, trak, 0, "mdia", mdia) || !child(d, mdia, 0, "hdlr", hdlr) || hdlr.end - hdlr.body < 12)
        return false;
    if (std::string(reinterpret_cast<const char*>(d + hdlr.body + 8), 4) != "vide") return false;
    // stsd: version and flags, the entry count, then the entries, the first of which is read.
    std::string ignored;
    bool have = false;
    if (child(d, mdia, 0, "minf", minf) && child(d, minf, 0, "stbl", stbl) &&
        child(d, stbl, 0, "stsd", stsd) && stsd.end - stsd.body >= 8)
        eachBox(d, stsd.body + 8, stsd.end, ignored, [&](const Box& b) {
            entry = b;
            have = true;
            return false;
        });
    // A visual sample entry: 78 bytes of fields (the size at 24 and 26), then its own boxes.
    constexpr std::size_t cVISUAL_FIELDS = 78;
    if (!have || entry.end - entry.body < cVISUAL_FIELDS) {
        error = "its video track is damaged (no picture description)";
        return false;
    }
    out.codec = entry.type;
    out.width = static_cast<int>(d[entry.body + 24]) << 8 | d[entry.body + 25];
    out.height = static_cast<int>(d[entry.body + 26]) << 8 | d[entry.body + 27];
    if (out.codec == "avc1" || out.codec == "avc3") {
        Box avcC;
        if (!child(d, entry, cVISUAL_FIELDS, "avcC", avcC) || avcC.end - avcC.body < 4) {
            error = "its H.264 track has no decoder configuration";
            return false;
        }
        out.codecs =
            out.codec + "." + hex2(d[avcC.body + 1]) + hex2(d[avcC.body + 2]) + hex2(d[avcC.body + 3]);
        return true;
    }
    if (out.codec == "mp4v") {
        out.codecs = "mp4v.20";
        return true;
    }
    error = "its video is " + out.codec + ", not H.264 or MPEG-4";
    return false;
}

} // namespace

bool readMp4Outline(const std::uint8_t* d, std::size_t size, Mp4Outline& out, std::string& error) {
    out = Mp4Outline();
    if (size > cMAX_VIDEO_BYTES) {
        error = "the file is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(cMAX_VIDEO_BYTES) + " a video may hold";
        return false;
    }
    if (size < 8 || std::string(reinterpret_cast<const char*>(d + 4), 4) != "ftyp") {
        error = "it is not an MP4 file (it does not begin with an ftyp box)";
        return false;
    }
    Box moov;
    bool haveMoov = false, haveData = false;
    if (!eachBox(d, 0, size, error, [&](const Box& b) {
            if (b.type == "moov" && !haveMoov) {
                moov = b;
                haveMoov = true;
            }
            haveData = haveData || b.type == "mdat";
            return true;
        }))
        return false;
    if (!haveMoov || !haveData) {
        error =
            std::string("it is not a whole MP4 file (it has no ") + (haveMoov ? "mdat" : "moov") + " box)";
        return false;
    }
    bool found = false;
    std::string why;
    eachBox(d, moov.body, moov.end, why, [&](const Box& b) {
        if (b.type != "trak") return true;
        found = videoTrack(d, b, out, why);
        return !found && why.empty(); // the first video track is the one played
    });
    if (!found) {
        error = why.empty() ? "it holds no video track" : why;
        return false;
    }
    if (out.width <= 0 || out.height <= 0 || out.width > cMAX_VIDEO_SIDE || out.height > cMAX_VIDEO_SIDE) {
        error = out.width <= 0 || out.height <= 0
                    ? "its pictures have no size"
                    : "it has pictures of " + std::to_string(out.width) + " x " + std::to_string(out.height) +
                          ", larger than " + std::to_string(cMAX_VIDEO_SIDE) + " on a side";
        return false;
    }
    return true;
}

} // namespace eng
