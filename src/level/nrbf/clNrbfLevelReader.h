#pragma once
// The level file read in one pass straight into the game's records: each class's members are
// placed once, elements are decoded as their records go by, objects sit in dense tables by id,
// and no string is made per object. It accepts exactly what the object-graph reader and its
// decoder accept and gives the same records; anything unusual (a fault, or a valid but rare
// layout such as a vector by reference) answers none, and the caller reads through the graph,
// which also words the error.
#include <cstdint>
#include <optional>
#include <span>

#include "level/clLevelDefs.h"

class clNrbfLevelReader {
public:
    static std::optional<clLevelDefs> mTryRead(std::span<const std::uint8_t> aData);
};
