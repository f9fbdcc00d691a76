// libFuzzer target: any bytes given as "profiles.dat" load partly or whole, never more, and a
// whole record writes back as the same 101 bytes (booleans as 1 or 0).
#include "profile/clProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    clProfileManagerDefs::clData data;
    std::string error;
    const bool whole = clProfileFile::mDecode({aData, aSize}, data, error);
    if (whole != (aSize >= clProfileManagerDefs::cDATA_FILE_SIZE)) __builtin_trap();
    if (!whole) return 0;
    const auto bytes = clProfileFile::mEncode(data);
    if (bytes.size() != clProfileManagerDefs::cDATA_FILE_SIZE) __builtin_trap();
    clProfileManagerDefs::clData again;
    if (!clProfileFile::mDecode(bytes, again, error) || clProfileFile::mEncode(again) != bytes)
        __builtin_trap();
    return 0;
}
