// What the interface's text costs the glyph rasteriser: opening the fonts and drawing the glyphs
// a menu needs, in Latin and in Chinese (through the fallback, opened on first need).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/font.h"
#include "engine/render/glyph_fallback.h"
#include "engine/render/glyph_rasterizer.h"

namespace {

const std::string cMAIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; // fonts-dejavu-core
const std::string cFALLBACK =
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"; // fonts-droid-fallback
constexpr char32_t cHAN_FIRST = 0x4e00;
constexpr int cHAN_COUNT = 100;

void BM_OpenFont(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto font = eng::openTrueTypeFont(state.range(0) ? cFALLBACK : cMAIN, 64, error);
        if (!font) return state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(font->metrics());
    }
}
BENCHMARK(BM_OpenFont)->Arg(0)->Arg(1)->ArgNames({"fallback"})->Unit(benchmark::kMicrosecond);

// Each printable ASCII glyph at 64 pixels, as the atlas asks for it.
void BM_RenderAsciiGlyphs(benchmark::State& state) {
    std::string error;
    auto font = eng::openTrueTypeFont(cMAIN, 64, error);
    if (!font) return state.SkipWithError(error.c_str());
    long glyphs = 0;
    for (auto _ : state)
        for (char32_t c = U'!'; c <= U'~'; ++c) {
            eng::GlyphRasterizer::Bitmap b;
            benchmark::DoNotOptimize(font->render(c, b));
            benchmark::DoNotOptimize(font->advance(c));
            ++glyphs;
        }
    state.counters["glyphs/s"] = benchmark::Counter(static_cast<double>(glyphs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderAsciiGlyphs)->Unit(benchmark::kMillisecond);

// Chinese glyphs through the main font's fallback chain.
void BM_RenderHanGlyphs(benchmark::State& state) {
    eng::setGlyphFallbackFiles({cFALLBACK});
    std::string error;
    auto font = eng::openFontWithFallbacks(cMAIN, 64, error);
    if (!font) return state.SkipWithError(error.c_str());
    long glyphs = 0;
    for (auto _ : state)
        for (char32_t c = cHAN_FIRST; c < cHAN_FIRST + cHAN_COUNT; ++c) {
            eng::GlyphRasterizer::Bitmap b;
            benchmark::DoNotOptimize(font->render(c, b));
            ++glyphs;
        }
    eng::setGlyphFallbackFiles({});
    state.counters["glyphs/s"] = benchmark::Counter(static_cast<double>(glyphs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderHanGlyphs)->Unit(benchmark::kMillisecond);

// What the game pays: a fresh font's atlas filled with a menu's worth of text, the outline's
// distance field included.
void BM_FillAtlas(benchmark::State& state) {
    for (auto _ : state) {
        eng::Font font(cMAIN);
        std::vector<eng::Font::Quad> quads;
        font.layout("TOLLIMERE\nPLAY  SHOP  OPTIONS\nLevel 12 of 40\nabcdefghijklmnopqrstuvwxyz 0123456789",
                    1.0f, eng::TextAlignment::Left, quads);
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(BM_FillAtlas)->Unit(benchmark::kMillisecond);

} // namespace
