#pragma once
#include "level/nrbf/clNrbfGraph.h"

#include <cstdint>
#include <span>

// Reads a whole MS-NRBF stream: the header, libraries, class records (in full or by id),
// binary arrays, member references, nulls and the message end. Any other record kind, a
// truncated record, a dangling reference or a count the data cannot hold throws clNrbfError.
// Memory stays proportional to the data: null runs are kept as runs.
class clNrbfReader {
public:
    static clNrbfGraph mRead(std::span<const std::uint8_t> aData);

    // Deepest nesting of inline objects accepted; real value types nest a few levels.
    static constexpr int cMAX_DEPTH = 64;
};
