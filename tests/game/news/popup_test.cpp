// The news popup's picture from "newsfeed.jpg" in the save folder.
#include "tests/game/news/news_world.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <fcntl.h>
#include <future>
#include <sys/stat.h>

#include "engine/core/resources.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "news/clPopupNewsfeed.h"

namespace {

// A JPEG of w x h, left half red and right half blue, made with the JPEG encoder FFmpeg brings.
bool writeJpeg(const fs::path& path, int w, int h) {
    // Returns false without writing when this FFmpeg build has no such encoder.
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec) return false;
    AVCodecContext* c = avcodec_alloc_context3(codec);
    AVFrame* f = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    c->width = w;
    c->height = h;
    // The encoder needs a time base to open, even for a single picture.
    c->time_base = {1, 25};
    c->pix_fmt = AV_PIX_FMT_YUVJ420P;
    // From here on a failure only clears ok, so the frees at the end are still reached.
    bool ok = avcodec_open2(c, codec, nullptr) >= 0;
    f->format = c->pix_fmt;
    f->width = w;
    f->height = h;
    ok = ok && av_frame_get_buffer(f, 0) >= 0;
    for (int y = 0; ok && y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool red = x < w / 2;
            // Full-range JPEG luma: 0.299 * 255 is 76 for red and 0.114 * 255 is 29 for blue. Rows
            // step by linesize, which may be wider than the picture.
            f->data[0][y * f->linesize[0] + x] = red ? 76 : 29;
            // Each chroma plane has one sample per 2 x 2 pixels, so pixel (10, 4) writes column 5
            // of row 2. Red is 85 and 255, blue 255 and 107.
            if (y % 2 == 0 && x % 2 == 0) {
                f->data[1][(y / 2) * f->linesize[1] + x / 2] = red ? 85 : 255;
                f->data[2][(y / 2) * f->linesize[2] + x / 2] = red ? 255 : 107;
            }
        }
    // The null frame ends the stream, so the encoder hands over its packet even if it would have
    // waited for more frames.
    ok = ok && avcodec_send_frame(c, f) >= 0 && avcodec_send_frame(c, nullptr) >= 0 &&
         avcodec_receive_packet(c, pkt) >= 0;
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
    // The second pointer keeps the first texture alive, so equal pointers mean that t was left
    // alone.
    std::shared_ptr<eng::Texture> t = placeholder;
    clPopupNewsfeed::mApplyProfilePicture(t);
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
    // Columns 8 and 56 lie far from the seam at 32, where lossy coding mixes the colours; the
    // loose bounds allow for the rest of the loss.
    const eng::Color left = t->getPixel(8, 24), right = t->getPixel(56, 24);
    EXPECT_GT(left.r, 0.8f);
    EXPECT_LT(left.b, 0.2f);
    EXPECT_GT(right.b, 0.8f);
    EXPECT_LT(right.r, 0.2f);
    EXPECT_EQ(left.a, 1.0f);
}

TEST_F(NewsPopupTest, WithoutAPictureThePopupSaysWhatIsMissing) {
    launch();
    // ASSERT cannot be used in a lambda that returns a value, so a null comes back and the
    // caller's ASSERT ends the test.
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
    // Written with the first popup already open, so the second one is what has to find it.
    ASSERT_TRUE(writeJpeg(folder / "newsfeed.jpg", 64, 48));
    clPopupNewsfeed* pictured = open();
    ASSERT_TRUE(pictured);
    frames(1);
    EXPECT_FALSE(pictured->pPlaceholder->activeSelf()) << "the picture shows instead";
}

// A picture from outside is read by a picture decoder alone and within bounds: anything else is
// one warning and the sprite keeps what it had, at once, whatever the file holds or names.
TEST_F(NewsPopupTest, AnythingButABoundedPictureIsRefusedAtOnce) {
    launch();
    // Opening a pipe that has no writer blocks the reader, so a decoder that followed the playlist
    // to it would hang.
    const fs::path fifo = folder / "pipe.ts";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(writeJpeg(folder / "whole.jpg", 64, 48));
    const std::string jpeg = readAll(folder / "whole.jpg");
    std::string error;
    // Only 4 rows high, so its width is what gets it refused and not its file size.
    ASSERT_TRUE(eng::writePng((folder / "wide.png").string(), 3000, 4,
                              std::vector<std::uint8_t>(3000 * 4 * 4, 200), error));
    // The warning text tells which check refused the file. The 3 MB case begins with a whole valid
    // JPEG, so only the size limit can turn it away: 3145728 bytes against 2097152.
    const struct {
        const char* what;
        std::string bytes;
        const char* warningHas;
    } cases[] = {
        {"a stream playlist naming a pipe",
         "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:10.0,\nfile://" +
             fifo.string() + "\n#EXT-X-ENDLIST\n",
         "cannot be read as a JPEG or PNG picture"},
        {"half a JPEG", jpeg.substr(0, jpeg.size() / 2), "cannot be read as a JPEG or PNG picture"},
        {"a picture wider than 2048", readAll(folder / "wide.png"), "larger than 2048 on a side"},
        {"3 MB", jpeg + std::string(3u << 20, '\0'), "more than the 2097152"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(folder / "newsfeed.jpg", c.bytes);
        auto placeholder = eng::Texture::solid({0, 1, 0, 1});
        std::shared_ptr<eng::Texture> t = placeholder;
        // On a thread of its own, so a reader that hangs becomes a failed case and not a stuck
        // test run.
        auto applied = std::async(std::launch::async, [&t] { clPopupNewsfeed::mApplyProfilePicture(t); });
        if (applied.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // A non-blocking open for writing succeeds only while someone reads the pipe. Closing
            // it then gives that reader the end of the file, without which the future's destructor
            // would wait for the thread forever.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); // lets the stuck reader go
            if (fd >= 0) ::close(fd);
            ADD_FAILURE() << "the picture is never decoded";
            continue;
        }
        EXPECT_EQ(t, placeholder);
        EXPECT_TRUE(log->lines().back().starts_with("WARNING: clPopupNewsfeed::mApplyProfilePicture: "))
            << log->lines().back();
        EXPECT_NE(log->lines().back().find(c.warningHas), std::string::npos) << log->lines().back();
    }
}

// A PNG too, and a large picture is scaled down to the popup's 512.
TEST_F(NewsPopupTest, APngIsScaledDownToThePopupsSize) {
    launch();
    std::vector<std::uint8_t> rgba(1024 * 600 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Four bytes to a pixel and 1024 pixels to a row: i = 1228800 is pixel 307200, the first
        // of row 300 and the first blue one.
        const bool top = i / 4 / 1024 < 300; // rows from the top
        rgba[i] = top ? 255 : 0;
        rgba[i + 2] = top ? 0 : 255;
        rgba[i + 3] = 255;
    }
    std::string error;
    // PNG data under the .jpg name, so the format has to be told from the content.
    ASSERT_TRUE(eng::writePng((folder / "newsfeed.jpg").string(), 1024, 600, rgba, error)) << error;
    std::shared_ptr<eng::Texture> t;
    // With t still null, the picture must be set without an earlier texture to replace.
    clPopupNewsfeed::mApplyProfilePicture(t);
    ASSERT_TRUE(t);
    // The longer side goes from 1024 to 512, and the same half takes 600 to 300.
    EXPECT_EQ(t->width(), 512);
    EXPECT_EQ(t->height(), 300);
    // Row 250 from the bottom is row 49 from the top, well inside the red half.
    EXPECT_GT(t->getPixel(100, 250).r, 0.9f); // the top half is red, the texture's rows from the bottom
    EXPECT_GT(t->getPixel(100, 50).b, 0.9f);
}

} // namespace
