/*
 * Opens four FFmpeg libraries at run time and fills a table of pointers to their functions. The
 * first call that needs the table runs the load, and its result is kept for the life of the
 * process, failure included, so later calls get the same answer without trying again.
 */
#include "engine/video/ffmpeg_library.h"

#include "engine/core/shared_libraries.h"

#include <string>

namespace eng {
namespace {

using Loaded = LoadedCalls<FfmpegLibrary>;

Loaded load() {
    Loaded l;
    // Decoders may be started again at any time, so the libraries stay open.
    static SharedLibraries libraries;
// The major version comes from the headers compiled against, since struct layouts hold only within
// one major: with LIBAVUTIL_VERSION_MAJOR at 58 the name becomes libavutil.so.58.
#define ENG_SONAME(lib, major) "lib" lib ".so." AV_STRINGIFY(major)
    const bool opened = libraries.open(
        {ENG_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), ENG_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
         ENG_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR), ENG_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR)},
        l.error);
#undef ENG_SONAME
    if (!opened) {
        l.error = "cannot open " + l.error;
        return l;
    }
#define ENG_FFMPEG_FIND(name)                                                                                \
    l.calls.name = reinterpret_cast<decltype(&::name)>(libraries.need(#name, "FFmpeg", l.error));
    ENG_FFMPEG_CALLS(ENG_FFMPEG_FIND)
#undef ENG_FFMPEG_FIND
    if (l.error.empty())
        l.calls.av_log_set_level(AV_LOG_FATAL); // the player reports its own failures in one line
    return l;
}

} // namespace

const FfmpegLibrary* ffmpegLibrary(std::string& error) {
    static const Loaded loaded = load();
    return loaded.get(error);
}

const FfmpegLibrary& av() {
    std::string unused;
    return *ffmpegLibrary(unused);
}

std::string avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av().av_strerror(code, buf, sizeof buf);
    return buf;
}

} // namespace eng
