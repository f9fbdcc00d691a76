#pragma once
// JPEG and PNG bytes read by stb_image, the engine's one copy of it, behind the checks for what a
// hostile file can make it do: memory only, no other formats, zeroed allocations.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The size from the header alone; false with `error` set when it is no sound JPEG or PNG.
bool imageSize(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error);
// The pixels, RGBA rows from the top; false with `error` set when they cannot be read.
bool decodeImage(const std::uint8_t* data, std::size_t size, int& width, int& height,
                 std::vector<std::uint8_t>& rgba, std::string& error);

} // namespace eng
