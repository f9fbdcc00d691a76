#include <gtest/gtest.h>

#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "ui/framework/clUiArt.h"

namespace {

using eng::Color;
using eng::Vec2;

// The interface's art lets its pixels go once the GPU has them, and when they are wanted again
// (read back, or a new window) it paints the very same ones: everything a picture is painted
// from goes with it, none of it left behind in the call that made it.
TEST(PaintedArt, PaintedAgainAfterItsPixelsWentItIsTheSame) {
    eng::Context ctx{1};
    ctx.service<eng::RenderSystem>();
    using Icon = clUiArt::enIcon;
    std::vector<std::pair<const char*, std::shared_ptr<eng::Texture>>> art = {
        {"button", clUiArt::mButton(300, 90, Color{0.55f, 0.94f, 0.29f, 1}, Color{0.18f, 0.71f, 0.18f, 1})},
        {"round", clUiArt::mRoundButton(Color{1, 0.85f, 0.29f, 1}, Color{0.96f, 0.6f, 0.07f, 1})},
        {"picture", clUiArt::mPaint(40, 30, [](Vec2 p) {
             return Color{p.x / 40, p.y / 30, 0.5f, 1};
         })}};
    for (Icon i : {Icon::SoundOn, Icon::SoundOff, Icon::Settings, Icon::Leaderboard, Icon::Rate, Icon::Like,
                   Icon::Play, Icon::Close, Icon::Hand})
        art.emplace_back("icon", clUiArt::mIcon(i));
    for (const auto& [name, texture] : art) {
        const std::vector<std::uint8_t> painted(texture->pixels().begin(), texture->pixels().end());
        ASSERT_EQ(painted.size(), static_cast<std::size_t>(texture->width() * texture->height() * 4)) << name;
        ASSERT_NE(texture->gpuId(), 0u) << name;
        EXPECT_FALSE(texture->holdsPixels()) << name;
        const std::vector<std::uint8_t> again(texture->pixels().begin(), texture->pixels().end());
        EXPECT_TRUE(again == painted) << name;
    }
}

// The splash's emblem is the application icon from the data folder, the right way up: sky at
// the top, sea at the bottom, clear corners; without the data there is none, and a warning.
TEST(PaintedArt, TheEmblemIsTheIconFromTheData) {
    eng::Context ctx{1};
    ctx.service<eng::RenderSystem>();
    eng::Resources::setDataRoot(TOLLIMERE_DATA_DIR);
    const std::shared_ptr<eng::Texture> emblem = clUiArt::mEmblem();
    ASSERT_TRUE(emblem);
    const int w = emblem->width(), h = emblem->height();
    EXPECT_EQ(w, h);
    EXPECT_GE(w, 256);
    const auto px = [&](int x, int y) { // y from the bottom, as a texture's rows
        return &emblem->pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(x)) *
                                 4];
    };
    EXPECT_EQ(px(0, 0)[3], 0) << "a rounded corner is clear";
    EXPECT_EQ(px(w / 2, h / 2)[3], 255);
    const std::uint8_t* sky = px(w / 2, h * 9 / 10);
    const std::uint8_t* sea = px(w / 10, h / 10);
    EXPECT_GT(sky[0] + sky[1] + sky[2], sea[0] + sea[1] + sea[2]) << "the light sky above the deep sea";

    eng::Resources::setDataRoot("/nonexistent-tollimere-data");
    eng::ScopedLogCapture log;
    EXPECT_FALSE(clUiArt::mEmblem());
    EXPECT_TRUE(log->contains("WARNING: no emblem for the splash"));
}

} // namespace
