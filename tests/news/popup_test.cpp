// The news popup's picture from "newsfeed.jpg" in the save folder.
#include "tests/news/news_world.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "news/clPopupNewsfeed.h"

namespace {

// A JPEG of w x h, left half red and right half blue, made with the JPEG encoder FFmpeg brings.
bool writeJpeg(const fs::path& path, int w, int h) {
    // Returns false if the encoder is absent or a step fails. Once the codec, frame and packet are
    // allocated, every path runs through the frees at the end.
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec) return false;
    AVCodecContext* c = avcodec_alloc_context3(codec);
    AVFrame* f = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    c->width = w;
    c->height = h;
    c->time_base = {1, 25};
    // In this format the two colour planes have half the width and height of the brightness plane.
    c->pix_fmt = AV_PIX_FMT_YUVJ420P;
    bool ok = avcodec_open2(c, codec, nullptr) >= 0;
    f->format = c->pix_fmt;
    f->width = w;
    f->height = h;
    // Each step runs only if ok still holds, so the pixel loop never writes to a frame without a
    // buffer.
    ok = ok && av_frame_get_buffer(f, 0) >= 0;
    for (int y = 0; ok && y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool red = x < w / 2;
            // Rows are linesize bytes apart, which can be more than the width because of padding.
            f->data[0][y * f->linesize[0] + x] = red ? 76 : 29;
            // One colour sample serves a 2 x 2 block of pixels, so it is written only at even x
            // and y.
            if (y % 2 == 0 && x % 2 == 0) {
                f->data[1][(y / 2) * f->linesize[1] + x / 2] = red ? 85 : 255;
                f->data[2][(y / 2) * f->linesize[2] + x / 2] = red ? 255 : 107;
            }
        }
    // The null frame tells the encoder that no more input follows, so it hands over the packet it
    // may be holding back.
    ok = ok && avcodec_send_frame(c, f) >= 0 && avcodec_send_frame(c, nullptr) >= 0 && avcodec_receive_packet(c, pkt) >= 0;
    if (ok) std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pkt->data), pkt->size);
    av_packet_free(&pkt);
    av_frame_free(&f);
    avcodec_free_context(&c);
    return ok;
}

class NewsPopupTest : public NewsWorld {};

TEST_F(NewsPopupTest, ThePictureIsDecodedFromTheSaveFolderAndOnlyFromThere) {
    launch();
    auto placeholder = eng::Texture::solid({0, 1, 0, 1});
    std::shared_ptr<eng::Texture> t = placeholder;
    clPopupNewsfeed::mApplyProfilePicture(t);
    // Comparing shared pointers tests for the same texture object, not for equal pixels.
    EXPECT_EQ(t, placeholder); // no file: nothing changes

    writeAll(folder / "newsfeed.jpg", "not a picture");
    clPopupNewsfeed::mApplyProfilePicture(t);
    EXPECT_EQ(t, placeholder);
    EXPECT_TRUE(log->lines().back().starts_with("WARNING: clPopupNewsfeed::mApplyProfilePicture: "));

    ASSERT_TRUE(writeJpeg(folder / "newsfeed.jpg", 64, 48));
    clPopupNewsfeed::mApplyProfilePicture(t);
    ASSERT_NE(t, placeholder);
    EXPECT_EQ(t->width(), 64); // the picture's own size
    EXPECT_EQ(t->height(), 48);
    // Both samples sit 24 pixels from the colour border at x = 32, clear of any bleeding there,
    // and the loose limits allow for lossy compression.
    const eng::Color left = t->getPixel(8, 24), right = t->getPixel(56, 24);
    EXPECT_GT(left.r, 0.8f);
    EXPECT_LT(left.b, 0.2f);
    EXPECT_GT(right.b, 0.8f);
    EXPECT_LT(right.r, 0.2f);
    EXPECT_EQ(left.a, 1.0f);
}

TEST_F(NewsPopupTest, WithoutAPictureThePopupSaysWhatIsMissing) {
    launch();
    // ASSERT macros return void and cannot be used in a lambda that returns a value, so this one
    // uses EXPECT and the callers assert on the pointer.
    auto open = [] {
        eng::GameObject* obj = eng::instantiate("Menus/Popups/PopupNewsfeed");
        clPopupNewsfeed* popup = obj ? obj->getComponent<clPopupNewsfeed>() : nullptr;
        EXPECT_TRUE(popup && popup->pPlaceholder);
        return popup;
    };
    clPopupNewsfeed* bare = open();
    ASSERT_TRUE(bare);
    frames(1);
    EXPECT_TRUE(bare->pPlaceholder->activeSelf()) << "no picture in the save folder";
    ASSERT_TRUE(writeJpeg(folder / "newsfeed.jpg", 64, 48));
    // The file was written after the first popup had opened, so a second one is made to start with
    // the picture in place.
    clPopupNewsfeed* pictured = open();
    ASSERT_TRUE(pictured);
    frames(1);
    EXPECT_FALSE(pictured->pPlaceholder->activeSelf()) << "the picture shows instead";
}

} // namespace
