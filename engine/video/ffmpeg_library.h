/*
 * Declares a table of FFmpeg functions reached through pointers, and the calls that hand it out.
 * One macro list names the functions; it is expanded here to declare the pointers and again in the
 * loader to fill them, so the two cannot drift apart. Code that uses FFmpeg first calls
 * ffmpegLibrary(), which may fail, and after a success goes through av() without checking. The
 * FFmpeg headers supply types, constants and inline helpers.
 */
#pragma once
// FFmpeg, opened when the first video or picture is decoded: the game starts without loading
// the hundred-odd libraries behind it, which cost start-up time and memory a run without video
// never needs.
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace eng {

// Each pointer bears its function's own name, so a call reads av().av_read_frame(...) with the
// usual arguments. All are null until the loader fills them.
struct FfmpegLibrary {
// The argument is the name of a macro to apply to each function in turn. To use another FFmpeg
// function, add its name here; calling it by its plain name would instead need the library at link
// time. It must be exported by one of the libraries the loader opens, since a macro or a static
// inline function has no symbol to look up.
#define ENG_FFMPEG_CALLS(X)                                                                                  \
    X(av_strerror)                                                                                           \
    X(av_log_set_level)                                                                                      \
    X(av_frame_alloc)                                                                                        \
    X(av_frame_free)                                                                                         \
    X(av_frame_unref)                                                                                        \
    X(av_packet_alloc)                                                                                       \
    X(av_packet_free)                                                                                        \
    X(av_packet_unref)                                                                                       \
    X(avformat_open_input)                                                                                   \
    X(avformat_find_stream_info)                                                                             \
    X(avformat_close_input)                                                                                  \
    X(av_find_best_stream)                                                                                   \
    X(av_read_frame)                                                                                         \
    X(av_seek_frame)                                                                                         \
    X(avcodec_alloc_context3)                                                                                \
    X(avcodec_free_context)                                                                                  \
    X(avcodec_parameters_to_context)                                                                         \
    X(avcodec_open2)                                                                                         \
    X(avcodec_send_packet)                                                                                   \
    X(avcodec_receive_frame)                                                                                 \
    X(avcodec_flush_buffers)                                                                                 \
    X(sws_getCachedContext)                                                                                  \
    X(sws_scale)                                                                                             \
    X(sws_freeContext)                                                                                       \
    X(av_dict_set)                                                                                           \
    X(av_dict_free)                                                                                          \
    X(av_malloc)                                                                                             \
    X(av_free)                                                                                               \
    X(avio_alloc_context)                                                                                    \
    X(avio_context_free)                                                                                     \
    X(avformat_alloc_context)                                                                                \
    X(av_find_input_format)
// decltype(&::name) takes the exact pointer type from FFmpeg's header without creating a reference
// to the symbol, so av_free becomes a member of type void (*)(void*). The leading :: picks the
// global function, not the member being declared.
#define ENG_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    ENG_FFMPEG_CALLS(ENG_FFMPEG_POINTER)
#undef ENG_FFMPEG_POINTER
};

// The library, opened on the first call (from any thread); null with `error` set when the
// installed FFmpeg cannot be opened.
const FfmpegLibrary* ffmpegLibrary(std::string& error);
// The library once ffmpegLibrary() has opened it; only called after that.
const FfmpegLibrary& av();
// FFmpeg's text for one of its error codes.
std::string avError(int code);

} // namespace eng
