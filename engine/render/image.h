#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes RGBA pixels (rows from the top) as a PNG; false with `error` set when it cannot.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

// Reads a PNG as RGBA pixels (rows from the top); false with `error` set when it cannot.
bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error);

} // namespace eng
