// libFuzzer target: any bytes given to the index reader end in records or a read failure, never a
// crash or a huge allocation; what reads whole writes back and reads the same.
#include "news/clNewsFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    std::vector<clNewsManager::stEntry> list;
    std::string error;
    const bool ok = clNewsFiles::mReadInfo(aData, aSize, list, error);
    if (ok == !error.empty()) __builtin_trap();
    // Every record holds at least its id and four length bytes.
    if (list.size() * 8 > aSize || list.size() > clNewsFiles::cMAX_ENTRIES) __builtin_trap();
    const auto bytes = clNewsFiles::mWriteInfo(list);
    std::vector<clNewsManager::stEntry> again;
    if (!clNewsFiles::mReadInfo(bytes.data(), bytes.size(), again, error) ||
        clNewsFiles::mWriteInfo(again) != bytes)
        __builtin_trap();
    return 0;
}
