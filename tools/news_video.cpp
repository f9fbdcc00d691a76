// Promotional clips for the local news server: small, a few seconds long, drawn pixel by pixel
// and encoded with flags that keep every build of the same source byte for byte the same.
#include "tools/news_video.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace {

// Both sizes must be even, because mToYuv averages blocks of 2 by 2 pixels. The factor 0.75 in
// mDraw is 240 / 320 and has to change with them.
constexpr int cWIDTH = 320, cHEIGHT = 240, cFPS = 24;

// Channels run nominally from 0 to 1; mixing may leave that range, and mByte clamps the result at
// the end.
struct stRgb {
    double r, g, b;
};
stRgb mRgb(std::uint32_t c) {
    return {((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0};
}
// t is not clamped: below 0 or above 1 it extrapolates past a or b, which the shading in mDraw
// makes use of.
stRgb mMix(stRgb a, stRgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// One picture of the clip at time t, as RGB rows from the top.
void mDraw(const stClipLook& aLook, double t, std::vector<stRgb>& px) {
    const stRgb top = mRgb(aLook.pTop), bottom = mRgb(aLook.pBottom), accent = mRgb(aLook.pAccent);
    const stRgb white{1, 1, 1};
    // The last frame stops one step short of 1: a clip of 2 seconds has 48 frames and ends at
    // 47/48, so a repeat does not show the first picture twice.
    const double tau = 2 * std::numbers::pi, loop = t / aLook.pSeconds; // 0..1 over the clip
    const double seed = static_cast<double>(aLook.pSeed % 97);
    for (int y = 0; y < cHEIGHT; ++y) {
        for (int x = 0; x < cWIDTH; ++x) {
            const double u = x / double(cWIDTH), v = y / double(cHEIGHT);
            // The gradient is the backdrop; the motif paints over it, and where shapes overlap the
            // later test wins.
            stRgb c = mMix(top, bottom, v);
            if (aLook.pMotif == "orbits") {
                // Three moons circling a planet.
                const double dx = u - 0.5, dy = (v - 0.5) * 0.75;
                // dy is scaled to units of the picture's width so the planet comes out round, with
                // a radius of about 0.134, or 43 pixels. The mix factor rises towards the lower
                // right and goes slightly negative at the upper left.
                if (dx * dx + dy * dy < 0.018) c = mMix(accent, bottom, 0.25 + 2.5 * (dx + dy));
                for (int k = 0; k < 3; ++k) {
                    // Moon k makes k + 1 whole turns per clip, so the motion closes when the clip
                    // repeats. The moons start a third of a turn apart, and each seed step adds a
                    // tenth: seed 3 starts them 0.3 turns on.
                    const double a = tau * (loop * (k + 1) + k / 3.0 + seed * 0.1);
                    const double mx = 0.5 + std::cos(a) * (0.22 + 0.08 * k),
                                 my = 0.5 + std::sin(a) * (0.16 + 0.06 * k);
                    const double ex = u - mx, ey = (v - my) * 0.75;
                    if (ex * ex + ey * ey < 0.0016) c = white;
                }
            } else if (aLook.pMotif == "blocks") {
                // Blocks fall in columns and stack.
                const int col = x / 40;
                // Gives one of five speeds from 0.6 to 1.2. Column 2 with seed 3 gets 17 % 5 = 2,
                // so 0.9, which makes 2.7 falls per clip.
                const double speed = 0.6 + 0.15 * ((col * 7 + aLook.pSeed) % 5);
                const double fall = std::fmod(loop * speed * 3 + col * 0.37, 1.0);
                // Runs from -0.2 to 1.0. A block is 0.15 tall, so it starts wholly above the
                // picture and leaves at the bottom without popping in or out.
                const double by = fall * 1.2 - 0.2;
                if (x % 40 > 3 && x % 40 < 37 && v > by && v < by + 0.15)
                    c = mMix(accent, white, (col % 3) * 0.25);
                // Painted after the block, so that a falling one disappears behind the ground.
                if (v > 0.9) c = mMix(bottom, white, 0.15);
            } else {
                // A sea under a sliding sun, with a small boat riding the waves.
                const double wave = 0.62 + 0.03 * std::sin(tau * (u * 2 + loop * 2)) +
                                    0.015 * std::sin(tau * (u * 5 - loop * 3));
                const double sx = u - (0.2 + 0.6 * loop), sy = (v - 0.28) * 0.75;
                if (sx * sx + sy * sy < 0.006) c = mMix(accent, white, 0.3);
                // The water has to come before the boat, which would otherwise be covered below
                // the waterline.
                if (v > wave) c = mMix(mRgb(0x1f7fe0), bottom, (v - wave) * 2.5);
                if (v > wave && v < wave + 0.012) c = white;
                const double bx = 0.5 + 0.25 * std::sin(tau * loop);
                // Follows the larger swell at the boat's centre and leaves out the ripple, so the
                // boat rises and falls smoothly. The hull below narrows from 0.06 to 0.03 on each
                // side of that centre.
                const double boatTop = 0.62 + 0.03 * std::sin(tau * (bx * 2 + loop * 2)) - 0.05;
                if (std::fabs(u - bx) < 0.06 - (v - boatTop) * 0.6 && v > boatTop && v < boatTop + 0.05)
                    c = mRgb(0xe0403a);
                if (std::fabs(u - bx) < 0.004 && v > boatTop - 0.12 && v < boatTop) c = white;
            }
            px[static_cast<std::size_t>(y * cWIDTH + x)] = c;
        }
    }
}

// Rounds before clamping, so 254.6 gives 255 and -3 gives 0. The long literals match what lround
// returns, as std::clamp needs one type.
std::uint8_t mByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// RGB to the encoder's 4:2:0 YUV (BT.601, limited range).
void mToYuv(const std::vector<stRgb>& px, AVFrame* f) {
    for (int y = 0; y < cHEIGHT; ++y)
        for (int x = 0; x < cWIDTH; ++x) {
            const stRgb& c = px[static_cast<std::size_t>(y * cWIDTH + x)];
            // Rows are stepped by linesize, which may exceed the width because of padding. Black
            // gives 16 and white 16 + 219 = 235.
            f->data[0][y * f->linesize[0] + x] = mByte(16 + 219 * (0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
        }
    for (int y = 0; y < cHEIGHT / 2; ++y)
        for (int x = 0; x < cWIDTH / 2; ++x) {
            double r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                // k / 2 picks the row and k % 2 the column of the block: for x = 2, y = 1 these
                // are rows 2 and 3, columns 4 and 5.
                const stRgb& c = px[static_cast<std::size_t>((2 * y + k / 2) * cWIDTH + 2 * x + k % 2)];
                r += c.r / 4;
                g += c.g / 4;
                b += c.b / 4;
            }
            // Each set of factors sums to zero, so greys stay at 128; pure blue reaches 128 + 112
            // = 240.
            f->data[1][y * f->linesize[1] + x] = mByte(128 + 224 * (-0.168736 * r - 0.331264 * g + 0.5 * b));
            f->data[2][y * f->linesize[2] + x] = mByte(128 + 224 * (0.5 * r - 0.418688 * g - 0.081312 * b));
        }
}

std::string mAvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Owns everything mEncode allocates, so that each early return there releases it. The free
// functions accept null, which covers a failure halfway through.
struct stEncoder {
    AVFormatContext* pFormat = nullptr;
    AVCodecContext* pCodec = nullptr;
    AVFrame* pFrame = nullptr;
    AVPacket* pPacket = nullptr;
    bool pOpenFile = false;
    ~stEncoder() {
        // The file must be closed first, as its handle is reached through the format context freed
        // next.
        if (pOpenFile) avio_closep(&pFormat->pb);
        avformat_free_context(pFormat);
        avcodec_free_context(&pCodec);
        av_frame_free(&pFrame);
        av_packet_free(&pPacket);
    }
};

// Stores the reason and returns false, so a failing caller can do both in one return statement.
bool mFail(std::string& aError, std::string aWhy) {
    aError = std::move(aWhy);
    return false;
}

bool mEncode(const std::string& tmp, const stClipLook& aLook, std::string& aError) {
    av_log_set_level(AV_LOG_WARNING); // the H.264 encoder's statistics are no news
    stEncoder e;
    // The format is named outright because the path ends in ".tmp", which tells FFmpeg nothing.
    int rc = avformat_alloc_output_context2(&e.pFormat, nullptr, "mp4", tmp.c_str());
    if (rc < 0 || !e.pFormat) return mFail(aError, "cannot make an MP4 file: " + mAvError(rc));
    e.pFormat->flags |= AVFMT_FLAG_BITEXACT;
    const bool h264 = aLook.pCodec == "h264";
    if (!h264 && aLook.pCodec != "mpeg4")
        return mFail(aError, "codec \"" + aLook.pCodec + "\": a clip is \"mpeg4\" or \"h264\"");
    const AVCodec* codec = avcodec_find_encoder(h264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_MPEG4);
    if (!codec)
        return mFail(aError, std::string("this FFmpeg has no ") + (h264 ? "H.264" : "MPEG-4") + " encoder");
    AVStream* stream = avformat_new_stream(e.pFormat, nullptr);
    e.pCodec = avcodec_alloc_context3(codec);
    e.pFrame = av_frame_alloc();
    e.pPacket = av_packet_alloc();
    if (!stream || !e.pCodec || !e.pFrame || !e.pPacket) return mFail(aError, "out of memory");
    e.pCodec->width = cWIDTH;
    e.pCodec->height = cHEIGHT;
    // One tick is one frame, which lets the loop below use the frame number as its timestamp.
    e.pCodec->time_base = AVRational{1, cFPS};
    e.pCodec->framerate = AVRational{cFPS, 1};
    e.pCodec->pix_fmt = AV_PIX_FMT_YUV420P;
    e.pCodec->gop_size = cFPS;
    e.pCodec->max_b_frames = 0;
    e.pCodec->thread_count = 1;
    e.pCodec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (h264) { // its own quality scale; one thread keeps the same look the same bytes
        av_opt_set(e.pCodec->priv_data, "preset", "fast", 0);
        av_opt_set(e.pCodec->priv_data, "crf", "20", 0);
    } else {
        // Asks for constant quality instead of a bit rate; global_quality is in lambda units,
        // hence the conversion factor.
        e.pCodec->flags |= AV_CODEC_FLAG_QSCALE;
        e.pCodec->global_quality = FF_QP2LAMBDA * 4;
    }
    // MP4 keeps the codec's headers in the file header and not in the packets. The encoder has to
    // know this before it is opened.
    if (e.pFormat->oformat->flags & AVFMT_GLOBALHEADER) e.pCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(e.pCodec, codec, nullptr)) < 0)
        return mFail(aError, "cannot start the encoder: " + mAvError(rc));
    // Copied after opening, when the encoder has produced the headers that the file needs.
    avcodec_parameters_from_context(stream->codecpar, e.pCodec);
    stream->time_base = e.pCodec->time_base;
    stream->avg_frame_rate = e.pCodec->framerate;
    if ((rc = avio_open(&e.pFormat->pb, tmp.c_str(), AVIO_FLAG_WRITE)) < 0)
        return mFail(aError, "cannot create " + tmp + ": " + mAvError(rc));
    e.pOpenFile = true;
    if ((rc = avformat_write_header(e.pFormat, nullptr)) < 0)
        return mFail(aError, "cannot write " + tmp + ": " + mAvError(rc));

    e.pFrame->format = e.pCodec->pix_fmt;
    e.pFrame->width = cWIDTH;
    e.pFrame->height = cHEIGHT;
    if ((rc = av_frame_get_buffer(e.pFrame, 0)) < 0) return mFail(aError, "out of memory: " + mAvError(rc));
    // Writes out all packets that are ready. EAGAIN means the encoder wants another frame and EOF
    // that it is drained; both are normal ends, not errors.
    auto flushPackets = [&]() -> bool {
        for (;;) {
            rc = avcodec_receive_packet(e.pCodec, e.pPacket);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return mFail(aError, "cannot encode: " + mAvError(rc));
            // avformat_write_header may replace the stream's time base. If it chose 1/12288, frame
            // 3 would move from tick 3 to 1536.
            av_packet_rescale_ts(e.pPacket, e.pCodec->time_base, stream->time_base);
            e.pPacket->stream_index = stream->index;
            if ((rc = av_interleaved_write_frame(e.pFormat, e.pPacket)) < 0)
                return mFail(aError, "cannot write " + tmp + ": " + mAvError(rc));
        }
    };
    std::vector<stRgb> px(static_cast<std::size_t>(cWIDTH * cHEIGHT));
    // 0.5 seconds gives 12 frames and 10 seconds 240; a length that rounds to zero still gets one.
    const int frames = std::max(1, static_cast<int>(std::lround(aLook.pSeconds * cFPS)));
    for (int i = 0; i < frames; ++i) {
        // The encoder may still hold the previous picture's buffer; this gives the frame a fresh
        // one in that case, so drawing does not alter a picture in use.
        if ((rc = av_frame_make_writable(e.pFrame)) < 0)
            return mFail(aError, "cannot encode: " + mAvError(rc));
        mDraw(aLook, static_cast<double>(i) / cFPS, px);
        mToYuv(px, e.pFrame);
        e.pFrame->pts = i;
        if ((rc = avcodec_send_frame(e.pCodec, e.pFrame)) < 0)
            return mFail(aError, "cannot encode: " + mAvError(rc));
        if (!flushPackets()) return false;
    }
    // A null frame announces the end, and the encoder then releases the packets it held back. They
    // must be written before the trailer.
    avcodec_send_frame(e.pCodec, nullptr);
    if (!flushPackets()) return false;
    if ((rc = av_write_trailer(e.pFormat)) < 0)
        return mFail(aError, "cannot finish " + tmp + ": " + mAvError(rc));
    // Cleared first so that the destructor does not close the file again. The close is checked
    // because buffered data may fail to reach the disk only now.
    e.pOpenFile = false;
    if ((rc = avio_closep(&e.pFormat->pb)) < 0)
        return mFail(aError, "cannot write " + tmp + ": " + mAvError(rc));
    return true;
}

} // namespace

// Encodes beside the target and renames over it, so aPath holds either its previous content or a
// finished clip.
bool mWriteClip(const std::string& aPath, const stClipLook& aLook, std::string& aError) {
    const std::string tmp = aPath + ".tmp";
    std::error_code ec;
    bool ok = mEncode(tmp, aLook, aError);
    if (ok) {
        std::filesystem::rename(tmp, aPath, ec);
        if (ec) ok = mFail(aError, "cannot replace " + aPath + ": " + ec.message());
    }
    // Clears away the partial file. aError already has the reason, so the outcome of the removal
    // is not looked at.
    if (!ok) std::filesystem::remove(tmp, ec);
    return ok;
}
