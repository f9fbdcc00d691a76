#include <gtest/gtest.h>

#include <vector>

#include "engine/core/context.h"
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
        {"emblem", clUiArt::mEmblem(96)},
        {"picture", clUiArt::mPaint(40, 30, [](Vec2 p) { return Color{p.x / 40, p.y / 30, 0.5f, 1}; })}};
    for (Icon i : {Icon::SoundOn, Icon::SoundOff, Icon::Settings, Icon::Leaderboard, Icon::Rate, Icon::Like, Icon::Play,
                   Icon::Close, Icon::Hand})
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

} // namespace
