#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Where a save's replacement is written before it is renamed over the save, and where a download
// lands before it replaces its file.
inline constexpr const char* kTemporarySuffix = ".tmp";
inline constexpr const char* kPartialSuffix = ".part";

// Opens `path` for writing as a new file of this process's own. Whatever stands at that name (a
// stale temporary, a planted link) is removed first, the link itself and never what it points to,
// and the file is made with O_EXCL | O_NOFOLLOW: the bytes can never land anywhere else, nor in a
// file that someone else still holds open. Null with `error` saying why.
std::FILE* createFreshFile(const std::string& path, std::string& error);

// Replaces a file whole: the bytes go to a temporary file beside it, are flushed to the disk
// and renamed over the old one, so a failure (a full disk, a missing folder) leaves the old
// file byte for byte. False with `error` saying why.
bool writeFileReplacing(const std::string& path, const void* data, std::size_t size, std::string& error);
inline bool writeFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes,
                               std::string& error) {
    return writeFileReplacing(path, bytes.data(), bytes.size(), error);
}

// Called with the path of every file writeFileReplacing replaced, once it is in place (a browser
// then stores the save folder); none by default.
void setFileReplacedHook(std::function<void(const std::string&)> hook);
// Tells that hook of a file replaced by other means (a download renamed over its target).
void noteFileReplaced(const std::string& path);
// Opens a regular file of at most `maxBytes` for reading (a descriptor the caller closes). Anything
// else (a folder, a device, a pipe, a larger file) is refused without blocking: -1 with `error` set.
int openRegularFile(const std::string& path, std::size_t maxBytes, std::string& error);

// Reads a whole regular file of at most `maxBytes`. Anything else (a folder, a device, a pipe,
// a file larger than that) is refused without reading it, so a save file can never be followed
// into an endless or blocking source. False with `error` saying why; a missing file says so too.
bool readFileLimited(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                     std::string& error);

// Removes the temporary and partial files a killed save or download may have left beside `path`
// (a link among them is removed itself, never its target); true when there was one.
bool removeStaleTemporary(const std::string& path);

} // namespace eng
