#include "engine/video/ffmpeg_library.h"

#include <dlfcn.h>

#include <array>

namespace eng {
namespace {

#define ENG_SONAME(lib, major) "lib" lib ".so." AV_STRINGIFY(major)
// Each library before the ones that need it.
constexpr std::array<const char*, 4> kLibraries = {
    ENG_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR), ENG_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
    ENG_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR), ENG_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR)};
#undef ENG_SONAME

struct Loaded {
    FfmpegLibrary calls;
    std::string error;
    bool ok = false;
};

Loaded load() {
    Loaded l;
    std::array<void*, kLibraries.size()> handles{};
    for (std::size_t i = 0; i < kLibraries.size(); ++i) {
        // Kept open for the rest of the run: decoders may be started again at any time.
        handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            l.error = std::string("cannot open ") + kLibraries[i] + ": " + (why ? why : "unknown error");
            return l;
        }
    }
    auto find = [&](const char* name) -> void* {
        for (void* h : handles)
            if (void* f = dlsym(h, name)) return f;
        if (l.error.empty()) l.error = std::string("FFmpeg lacks ") + name;
        return nullptr;
    };
#define ENG_FFMPEG_FIND(name) l.calls.name = reinterpret_cast<decltype(&::name)>(find(#name));
    ENG_FFMPEG_CALLS(ENG_FFMPEG_FIND)
#undef ENG_FFMPEG_FIND
    l.ok = l.error.empty();
    if (l.ok) l.calls.av_log_set_level(AV_LOG_FATAL); // the player reports its own failures in one line
    return l;
}

} // namespace

const FfmpegLibrary* ffmpegLibrary(std::string& error) {
    static const Loaded loaded = load();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.calls;
}

} // namespace eng
