// libFuzzer target: any bytes given to the level file reader end in a level or a clNrbfError,
// and the one-pass reader takes only what the graph reader reads, to the same level.
#include "level/clLevelDefsFile.h"
#include "level/nrbf/clNrbfGraph.h"
#include "level/nrbf/clNrbfLevelReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    if (auto fast = clNrbfLevelReader::mTryRead({aData, aSize})) {
        try {
            if (clLevelDefsFile::mWrite(clLevelDefsFile::mReadThroughGraph({aData, aSize})) !=
                clLevelDefsFile::mWrite(*fast))
                __builtin_trap();
        } catch (const clNrbfError&) {
            __builtin_trap();
        }
    }
    clLevelDefs defs;
    std::string error;
    if (clLevelDefsFile::mRead({aData, aSize}, defs, error)) {
        // Whatever loads must also write and load again unchanged (compared as bytes: NaN != NaN).
        const auto bytes = clLevelDefsFile::mWrite(defs);
        clLevelDefs again;
        if (!clLevelDefsFile::mRead(bytes, again, error) || clLevelDefsFile::mWrite(again) != bytes)
            __builtin_trap();
    }
    return 0;
}
