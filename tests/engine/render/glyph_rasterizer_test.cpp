// The glyph rasteriser with the game's fonts: where glyphs sit in their bitmaps, what the
// fallback adds, and files that are no font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/glyph_fallback.h"
#include "engine/render/glyph_rasterizer.h"

namespace {

const std::string cMAIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; // fonts-dejavu-core
const std::string cFALLBACK =
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"; // fonts-droid-fallback

// The rows and columns of a bitmap that hold ink.
struct InkBox {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
InkBox inkBox(const eng::GlyphRasterizer::Bitmap& b) {
    InkBox box;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.alpha[static_cast<std::size_t>(y * b.width + x)] > 127) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
    return box;
}

std::unique_ptr<eng::GlyphRasterizer> open(const std::string& file, int px = 64) {
    std::string error;
    auto font = eng::openTrueTypeFont(file, px, error);
    EXPECT_TRUE(font) << error;
    return font;
}

// The font's metrics at 64 pixels, as text has always been laid out with them.
TEST(GlyphRasterizer, MetricsAndAdvancesInWholePixels) {
    auto font = open(cMAIN);
    ASSERT_TRUE(font);
    const auto m = font->metrics();
    EXPECT_EQ(m.ascent, 60);
    EXPECT_EQ(m.descent, -15);
    EXPECT_EQ(m.lineSkip, 75);
    EXPECT_EQ(font->advance(U'H'), 54);
    EXPECT_EQ(font->advance(U' '), 22);
    EXPECT_EQ(font->kerning(U'T', U'c'), -8);
    EXPECT_EQ(font->kerning(U'H', U'H'), 0);
    EXPECT_TRUE(font->provides(U'é'));
    EXPECT_FALSE(font->provides(U'水')) << "DejaVu has no Chinese";
}

// Capitals stand on the baseline, `ascent` rows down; a descender hangs below it; the pen is the
// bitmap's left edge.
TEST(GlyphRasterizer, GlyphsSitOnTheBaselineFromThePen) {
    auto font = open(cMAIN);
    ASSERT_TRUE(font);
    const int ascent = font->metrics().ascent;
    struct Case {
        char32_t c;
        bool descends;
    };
    for (const Case& k : {Case{U'H', false}, Case{U'E', false}, Case{U'p', true}, Case{U'g', true}}) {
        eng::GlyphRasterizer::Bitmap b;
        ASSERT_TRUE(font->render(k.c, b)) << static_cast<unsigned>(k.c);
        ASSERT_EQ(b.alpha.size(), static_cast<std::size_t>(b.width * b.height));
        EXPECT_EQ(b.height, ascent - font->metrics().descent);
        EXPECT_GE(b.width, font->advance(k.c));
        const InkBox ink = inkBox(b);
        if (k.descends)
            EXPECT_GT(ink.y1, ascent + 5) << static_cast<unsigned>(k.c);
        else
            EXPECT_EQ(ink.y1, ascent) << static_cast<unsigned>(k.c);
        EXPECT_GT(ink.x0, 0);
        EXPECT_LT(ink.x0, 10);
    }
    eng::GlyphRasterizer::Bitmap b;
    EXPECT_FALSE(font->render(U'\u00ad', b)) << "a soft hyphen shows nothing";
}

// A Chinese character comes from the fallback, standing where a capital of the main font stands.
TEST(GlyphRasterizer, TheFallbackDrawsWhatTheMainFontLacksOnItsBaseline) {
    eng::setGlyphFallbackFiles({cFALLBACK});
    std::string error;
    auto font = eng::openFontWithFallbacks(cMAIN, 64, error);
    eng::setGlyphFallbackFiles({});
    ASSERT_TRUE(font) << error;
    ASSERT_TRUE(font->provides(U'水'));
    EXPECT_GT(font->advance(U'水'), 50);
    eng::GlyphRasterizer::Bitmap han, cap;
    ASSERT_TRUE(font->render(U'水', han));
    ASSERT_TRUE(font->render(U'H', cap));
    const InkBox h = inkBox(han), c = inkBox(cap);
    EXPECT_NEAR(h.y1, c.y1, 6);
    EXPECT_NEAR(h.y0, c.y0, 8);
}

// A missing, empty, short or foreign file is refused with the file's name, never read as a font.
TEST(GlyphRasterizer, FilesThatAreNoFontAreRefused) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("glyph_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    std::ifstream real(cMAIN, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 1000u);
    std::string tableless = font.substr(0, 12);
    tableless[4] = tableless[5] = 0;
    const std::pair<const char*, std::string> cases[] = {
        {"empty.ttf", ""},
        {"short.ttf", "\x00\x01\x00\x00"},
        {"text.ttf", "this is a text file, not a font at all, but long enough to look at"},
        {"cut.ttf", font.substr(0, font.size() / 2)},
        {"tableless.ttf", tableless},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        std::string error;
        EXPECT_FALSE(eng::openTrueTypeFont(path, 64, error)) << name;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(eng::openTrueTypeFont((dir / "missing.ttf").string(), 64, error));
    EXPECT_NE(error.find("missing.ttf"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

} // namespace
