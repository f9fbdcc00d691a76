// The WAV reader: the encodings it takes, and damaged files refused with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio_decoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One RIFF chunk before it is laid out. riff() adds the size and the padding, so the body holds
// only its own bytes, and the id must be four characters long.
struct Chunk {
    std::string id;
    Bytes body;
};

// Appends the lowest `bytes` bytes of v, low byte first, as WAV stores numbers. Shifting makes
// this independent of the host's byte order.
void put(Bytes& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes fmt(std::uint16_t encoding, std::uint16_t channels, std::uint16_t bits, std::uint32_t rate = 8000) {
    Bytes b;
    // Bytes in one frame over all channels: 2 channels of 16 bits give 4.
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    put(b, encoding, 2);
    put(b, channels, 2);
    put(b, rate, 4);
    put(b, rate * align, 4);
    put(b, align, 2);
    put(b, bits, 2);
    return b;
}

// WAVE_FORMAT_EXTENSIBLE around a plain encoding.
Bytes extensible(std::uint16_t encoding, std::uint16_t channels, std::uint16_t bits) {
    // 16 plain bytes, 2 for the extra size and the 22 extra bytes it announces make a 40-byte
    // body.
    Bytes b = fmt(0xfffe, channels, bits);
    put(b, 22, 2);           // extra bytes
    put(b, bits, 2);         // valid bits
    put(b, 0, 4);            // speaker mask
    put(b, encoding, 2);     // the sub-format begins with the plain encoding
    b.resize(b.size() + 14); // the rest of the sub-format's GUID
    return b;
}

Bytes floats(std::initializer_list<float> values) {
    Bytes b;
    for (float f : values) {
        std::uint32_t u;
        // Copies the float's bits unchanged, so a NaN reaches the file as a NaN.
        std::memcpy(&u, &f, 4);
        put(b, u, 4);
    }
    return b;
}

// Lays the chunks out in the order given, without checking it, so that wrongly ordered files can
// be built too. A cutTo of 0 leaves the file whole.
Bytes riff(const std::vector<Chunk>& chunks, std::size_t cutTo = 0) {
    Bytes b{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) {
        b.insert(b.end(), c.id.begin(), c.id.end());
        put(b, static_cast<std::uint32_t>(c.body.size()), 4);
        b.insert(b.end(), c.body.begin(), c.body.end());
        // Chunks start at even offsets. The padding byte is not part of the size written above, so
        // a reader has to skip it by itself.
        if (c.body.size() % 2) b.push_back(0);
    }
    const auto size = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i)
        b[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    // Cutting comes after the sizes are written, so they still promise the full length. With a
    // 44-byte header, a cut at 50 leaves 6 data bytes, which is one whole 4-byte stereo frame and
    // half of another that is dropped.
    if (cutTo) b.resize(cutTo);
    return b;
}

struct Case {
    const char* name;
    Bytes file;
    int channels;                      // 0: refused
    std::vector<std::int16_t> samples; // or a word of the reason
    const char* reason = "";
};

class WavDecoder : public ::testing::TestWithParam<Case> {};

TEST_P(WavDecoder, ReadsOrRefuses) {
    const Case& c = GetParam();
    // The process id and case name keep cases running side by side from sharing a file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("engine-wav-" + std::to_string(::getpid()) + "-" + c.name + ".wav");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // decoder opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
    eng::Pcm pcm;
    std::string error;
    const bool ok = eng::decodeWav(path.string(), pcm, error);
    // Removed before the checks, since a refused case returns early and a failed ASSERT leaves the
    // function.
    std::filesystem::remove(path);
    if (c.channels == 0) {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(pcm.channels, c.channels);
    EXPECT_EQ(pcm.frequency, 8000);
    // Samples are scaled to 32767: 0x4000 is half of full scale, 16383.5, and becomes 16383. The
    // 8-bit value 255 is 127 above the middle, and 127 / 128 * 32767 gives 32511.
    EXPECT_EQ(pcm.data, c.samples);
}

// Full scale is 32767 and halves truncate toward zero, as the mixer's conversion always did.
INSTANTIATE_TEST_SUITE_P(
    All, WavDecoder,
    ::testing::Values(
        Case{"Pcm16Stereo", riff({{"fmt ", fmt(1, 2, 16)}, {"data", {0, 0x40, 0, 0xc0, 0, 0, 0xff, 0x7f}}}), 2,
             {16383, -16383, 0, 32766}},
        Case{"Pcm8IsUnsigned", riff({{"fmt ", fmt(1, 1, 8)}, {"data", {0, 128, 255}}}), 1, {-32767, 0, 32511}},
        Case{"Pcm24", riff({{"fmt ", fmt(1, 1, 24)}, {"data", {0, 0, 0x40, 0, 0, 0xc0}}}), 1, {16383, -16383}},
        Case{"Pcm32", riff({{"fmt ", fmt(1, 1, 32)}, {"data", {0, 0, 0, 0x40}}}), 1, {16383}},
        Case{"Float32ClampedAndNanSilent", riff({{"fmt ", fmt(3, 1, 32)}, {"data", floats({0.25f, 2.0f, NAN})}}), 1,
             {8191, 32767, 0}},
        Case{"ExtensibleFloat", riff({{"fmt ", extensible(3, 1, 32)}, {"data", floats({-0.25f})}}), 1, {-8191}},
        Case{"OddChunkBeforeTheData", riff({{"fmt ", fmt(1, 1, 16)}, {"LIST", {1, 2, 3}}, {"data", {0, 0x40}}}), 1,
             {16383}},
        Case{"DataCutShortKeepsWholeFrames", riff({{"fmt ", fmt(1, 2, 16)}, {"data", {0, 0x40, 0, 0x40, 0, 0x40, 0, 0}}}, 50),
             2, {16383, 16383}},
        Case{"Adpcm", riff({{"fmt ", fmt(2, 1, 4)}, {"data", {0, 0}}}), 0, {}, "unsupported"},
        Case{"DataBeforeFormat", riff({{"data", {0, 0}}, {"fmt ", fmt(1, 1, 16)}}), 0, {}, "before its format"},
        Case{"ShortFormat", riff({{"fmt ", Bytes(14, 1)}, {"data", {0, 0}}}), 0, {}, "format"},
        Case{"BlockSizeDisagrees", riff({{"fmt ", [] { Bytes f = fmt(1, 2, 16); f[12] = 3; return f; }()}, {"data", {0, 0}}}),
             0, {}, "format"},
        Case{"NoData", riff({{"fmt ", fmt(1, 1, 16)}}), 0, {}, "no audio data"},
        Case{"CutInsideTheFormat", riff({{"fmt ", fmt(1, 1, 16)}, {"data", {0, 0}}}, 20), 0, {}, "format"},
        Case{"NotRiff", Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, 0, {}, "not a RIFF WAVE"}),
    [](const auto& info) { return std::string(info.param.name); });

// In a suite of its own because GoogleTest wants all tests of a suite to share one fixture class,
// and WavDecoder's is parameterized.
TEST(WavDecoderFile, AMissingFileSaysSo) {
    eng::Pcm pcm;
    std::string error;
    EXPECT_FALSE(eng::decodeWav("/nonexistent/clip.wav", pcm, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

} // namespace
