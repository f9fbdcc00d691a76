#pragma once
// Pictures that come from outside (the news popup's "newsfeed.jpg"), decoded by a picture library
// and nothing more general: JPEG or PNG only, bounded in bytes and pixels before any is decoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // rows from the bottom, as textures keep them
};

constexpr std::size_t cMAX_PICTURE_BYTES = 2u << 20;
constexpr int cMAX_PICTURE_SIDE = 2048;

// Decodes a JPEG or PNG, scaled down to at most `maxSide` on a side; false with `error` set when
// it is none, is damaged or is larger than the bounds above.
bool decodePicture(const std::uint8_t* data, std::size_t size, int maxSide, Picture& out, std::string& error);
// The same for a regular file of at most cMAX_PICTURE_BYTES.
bool loadPicture(const std::string& path, int maxSide, Picture& out, std::string& error);

} // namespace eng
