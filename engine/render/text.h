#pragma once
#include <cstdint>

namespace eng {

// Which point of the text block sits on its position.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// How the lines of a block line up with each other.
enum class TextAlignment : std::uint8_t { Left, Center, Right };

inline TextAlignment alignmentOf(TextAnchor a) {
    int col = static_cast<int>(a) % 3;
    return col == 0 ? TextAlignment::Left : (col == 1 ? TextAlignment::Center : TextAlignment::Right);
}

} // namespace eng
