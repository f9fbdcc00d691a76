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

// Reads a whole regular file of at most `maxBytes`. Anything else (a folder, a device, a pipe,
// a file larger than that) is refused without reading it, so a save file can never be followed
// into an endless or blocking source. False with `error` saying why; a missing file says so too.
bool readFileLimited(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out, std::string& error);

// Removes the temporary file a killed save may have left beside `path`; true when there was one.
bool removeStaleTemporary(const std::string& path);

} // namespace eng
