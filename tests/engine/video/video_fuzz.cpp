// libFuzzer target: any bytes saved as the downloaded video go through the check the news feed runs
// before keeping one (the same open as the tile's player, with its allow-lists and deadlines):
// a first picture or a reason, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/video/video_decoder.h"
#include "tests/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    std::string error;
    const bool ok = eng::checkVideo(fuzzInputFile(aData, aSize), error);
    if (ok == !error.empty()) __builtin_trap();
    return 0;
}
