// libFuzzer target: any bytes given to the local state reader end in a state or a read failure;
// a state reads back from its own eleven bytes unchanged.
#include "news/clNewsFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    clNewsManager::clData d;
    std::string error;
    const bool ok = clNewsFiles::mReadData(aData, aSize, d, error);
    if (ok != (aSize >= clNewsFiles::cDATA_SIZE)) __builtin_trap();
    const auto bytes = clNewsFiles::mWriteData(d);
    clNewsManager::clData again;
    if (bytes.size() != clNewsFiles::cDATA_SIZE ||
        !clNewsFiles::mReadData(bytes.data(), bytes.size(), again, error) ||
        clNewsFiles::mWriteData(again) != bytes)
        __builtin_trap();
    return 0;
}
