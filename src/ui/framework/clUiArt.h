#pragma once
// The interface's artwork, drawn once into textures: bright rounded buttons with a dark rim
// and a glossy top, round buttons, and white icons.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace eng {
class Texture;
struct SpriteShape;
} // namespace eng

class clUiArt {
public:
    enum class enIcon { SoundOn, SoundOff, Settings, Leaderboard, Rate, Like, Play, Close, Hand };
    // The application icon in the data folder, drawn by the build as large as the splash shows it.
    static constexpr const char* cEMBLEM_FILE = "Icon.png";

    // A rounded rectangle of the given pixel size, gradient from `top` to `bottom`.
    static std::shared_ptr<eng::Texture> mButton(int width, int height, eng::Color top, eng::Color bottom);
    static std::shared_ptr<eng::Texture> mRoundButton(eng::Color top, eng::Color bottom);
    // The same two as coloured triangles, for a sprite in place of the texture: no texture read
    // per pixel, and only the soft edge and the shadow blended.
    static std::shared_ptr<const eng::SpriteShape> mButtonShape(int width, int height, eng::Color top,
                                                                eng::Color bottom);
    static std::shared_ptr<const eng::SpriteShape> mRoundButtonShape(eng::Color top, eng::Color bottom);
    // A see-through rectangle laid on mButtonShape's even inside (its pixels from `low` to `high`),
    // drawn whole in the colour it would blend to.
    static std::shared_ptr<const eng::SpriteShape> mButtonInsetShape(int width, int height, eng::Color top,
                                                                     eng::Color bottom, eng::Vec2 low,
                                                                     eng::Vec2 high, eng::Color over);
    static std::shared_ptr<eng::Texture> mIcon(enIcon icon);
    // A soft full-screen sheet (white; tinted by the sprite colour).
    static std::shared_ptr<eng::Texture> mPanel();
    // The game's emblem for the boot splash: the application icon itself, as the icon tool drew
    // it into the data folder ("Icon.png"). Read afresh on each call and not kept: it is shown
    // once, and its pixels go with the splash. None when the data is missing.
    static std::shared_ptr<eng::Texture> mEmblem();
    // How much of a pixel a shape covers, from the pixel centre's signed distance to its edge
    // (negative inside): a soft one-pixel edge.
    static float mCoverage(float aDistance);
    // Any picture: the colour of each pixel's centre (pixels from the bottom-left). The shade is
    // kept to paint it again (see eng::Texture::painted): what it uses must be held by value.
    static std::shared_ptr<eng::Texture> mPaint(int aWidth, int aHeight,
                                                const std::function<eng::Color(eng::Vec2)>& aShade);

    // Pictures a screen will want, painted while the boot fades out rather than on the frame that
    // first shows the screen: each folder's registration adds a painter that asks for them (they
    // are kept). The painters run in the order they were added.
    static void mAddAhead(std::function<void()> aPaint);
    // Runs the next registered painter that has not run; false when none is left.
    static bool mPaintAhead();
};
