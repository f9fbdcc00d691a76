// libFuzzer target: any bytes given to the level file reader end in a level or a clNrbfError.
#include "level/clLevelDefsFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    clLevelDefs defs;
    std::string error;
    if (clLevelDefsFile::mRead({aData, aSize}, defs, error)) {
        // Whatever loads must also write and load again unchanged (compared as bytes: NaN != NaN).
        const auto bytes = clLevelDefsFile::mWrite(defs);
        clLevelDefs again;
        if (!clLevelDefsFile::mRead(bytes, again, error) || clLevelDefsFile::mWrite(again) != bytes) __builtin_trap();
    }
    return 0;
}
