#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Replaces a file whole: the bytes go to a temporary file beside it, are flushed to the disk
// and renamed over the old one, so a failure (a full disk, a missing folder) leaves the old
// file byte for byte. False with `error` saying why.
bool writeFileReplacing(const std::string& path, const void* data, std::size_t size, std::string& error);
inline bool writeFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    return writeFileReplacing(path, bytes.data(), bytes.size(), error);
}

} // namespace eng
