/*
 * Replaces and reads whole files through POSIX calls. writeFileReplacing fills a fresh temporary
 * next to the target, syncs it, renames it over the target and syncs the folder, so the target's
 * name leads to either the old content or the complete new one. Reading goes through
 * openRegularFile, which checks kind and size before readFileLimited takes a byte. Failures on
 * either path leave their reason in `error`.
 */
#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

// Reads errno as it stands, so messages are put together before a close or unlink can overwrite
// it.
std::string errnoText() {
    return std::strerror(errno);
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The new name lives in the folder's own entries: sync them so a power cut after the rename
// cannot bring the old file back.
bool syncFolderOf(const std::string& path, std::string& error) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, which open would refuse; its folder is the
    // current one.
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open folder " + folder.string() + ": " + errnoText();
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = "cannot sync folder " + folder.string() + ": " + errnoText();
    ::close(fd);
    return ok;
}

// Being local to the function, the hook is built on first use, so it can be set even while other
// static objects are being initialised.
std::function<void(const std::string&)>& fileReplacedHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

} // namespace

std::FILE* createFreshFile(const std::string& path, std::string& error) {
    // Someone may plant the name again between the removal and the creation; O_EXCL then fails
    // and a few more rounds settle it, or the write fails with the reason.
    for (int attempt = 0;; ++attempt) {
        // Finding nothing to remove is the usual case; any other failure means the name cannot be
        // freed.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            error = "cannot create " + path + ": " + errnoText();
            return nullptr;
        }
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // On success the stream owns the descriptor, and the caller's fclose closes both. On
            // failure the descriptor and the empty file are still ours to clear away.
            if (std::FILE* f = ::fdopen(fd, "wb")) return f;
            error = "cannot create " + path + ": " + errnoText();
            ::close(fd);
            ::unlink(path.c_str());
            return nullptr;
        }
        // Attempts count from 0, so the fourth EEXIST in a row gives up.
        if (errno != EEXIST || attempt == 3) {
            error = "cannot create " + path + ": " + errnoText();
            return nullptr;
        }
    }
}

bool writeFileReplacing(const std::string& path, const void* data, std::size_t size, std::string& error) {
    const std::string tmp = path + kTemporarySuffix;
    std::FILE* f = createFreshFile(tmp, error);
    if (!f) return false;
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on an incomplete file. The chain stops at the first failure, so errno still tells of that
    // one.
    bool ok = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    if (!ok) error = "cannot write " + tmp + ": " + errnoText();
    // The stream is closed even after a failed write, but its own error is reported only if none
    // came before.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = "cannot write " + tmp + ": " + errnoText();
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(tmp, path, ec);
        if (ec) {
            ok = false;
            error = "cannot replace " + path + ": " + ec.message();
        }
    }
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // The new file is already in place here, so the hook is told even when the sync fails. False
    // then means that the replacement may not outlast a power cut, not that the old content is
    // still there.
    const bool synced = syncFolderOf(path, error);
    noteFileReplaced(path);
    return synced;
}

void noteFileReplaced(const std::string& path) {
    if (fileReplacedHook()) fileReplacedHook()(path);
}

void setFileReplacedHook(std::function<void(const std::string&)> hook) {
    fileReplacedHook() = std::move(hook);
}

int openRegularFile(const std::string& path, std::size_t maxBytes, std::string& error) {
    // Non-blocking so that opening a FIFO returns at once; the type check below refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + errnoText();
        return -1;
    }
    // Asking the open descriptor describes the very file that will be read; a check by path could
    // see another one put there in between.
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok)
        error = "cannot read " + path + ": " + errnoText();
    else if (!S_ISREG(st.st_mode)) {
        ok = false;
        error = "cannot read " + path + ": it is " + kindOf(st.st_mode);
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ok = false;
        error = "cannot read " + path + ": " + std::to_string(st.st_size) + " bytes, more than the " +
                std::to_string(maxBytes) + " it may hold";
    }
    if (!ok) {
        ::close(fd);
        return -1;
    }
    // The caller owns the descriptor and has to close it.
    return fd;
}

bool readFileLimited(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                     std::string& error) {
    bytes.clear();
    const int fd = openRegularFile(path, maxBytes, error);
    bool ok = fd >= 0;
    // The size may change while reading: never take more than the limit.
    while (ok) {
        std::uint8_t chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) continue;
            ok = false;
            error = "cannot read " + path + ": " + errnoText();
        } else if (n == 0) {
            break;
        } else if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            // With a limit of 5000, a first read of 4096 bytes fits, but 1000 more would make 5096
            // and fail.
            ok = false;
            error =
                "cannot read " + path + ": more than the " + std::to_string(maxBytes) + " bytes it may hold";
        } else {
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    }
    if (fd >= 0) ::close(fd);
    // After a failure the caller gets an empty buffer, not the part read so far.
    if (!ok) bytes.clear();
    return ok;
}

bool removeStaleTemporary(const std::string& path) {
    bool removed = false;
    for (const char* suffix : {kTemporarySuffix, kPartialSuffix}) {
        const std::string stale = path + suffix;
        // unlink takes a link itself; a folder there is not ours to remove.
        struct stat st {};
        if (::lstat(stale.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(stale.c_str()) == 0)
            removed = true;
    }
    // True if at least one of the two went; a name that is absent or cannot be removed is passed
    // over without an error.
    return removed;
}

} // namespace eng
