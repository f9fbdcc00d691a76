#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/glyph_rasterizer.h"

namespace eng {

// Fonts asked, in order, for the characters the main font lacks (scripts it does not cover).
void setGlyphFallbackFiles(std::vector<std::string> files);

// The font file with the fallbacks behind it: its own metrics, and each missing glyph from the
// first fallback that has it, set on the main font's baseline. Null with `error` set when the
// main file cannot be opened; a fallback that cannot be opened is left out.
std::unique_ptr<GlyphRasterizer> openFontWithFallbacks(const std::string& file, int pixelSize,
                                                       std::string& error);

} // namespace eng
