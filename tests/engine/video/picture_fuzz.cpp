// libFuzzer target: any bytes given as a downloaded picture decode within the bounds or are refused
// with a reason, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/video/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    eng::Picture p;
    std::string error;
    const bool ok = eng::decodePicture(aData, aSize, 512, p, error);
    if (ok == !error.empty()) __builtin_trap();
    if (ok && (p.width < 1 || p.height < 1 || p.width > 512 || p.height > 512 ||
               p.rgba.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4))
        __builtin_trap();
    return 0;
}
