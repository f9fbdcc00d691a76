#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

bool writeFileReplacing(const std::string& path, const void* data, std::size_t size, std::string& error) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    if (!ok) error = "cannot write " + tmp + ": " + std::strerror(errno);
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = "cannot write " + tmp + ": " + std::strerror(errno);
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(tmp, path, ec);
        if (ec) {
            ok = false;
            error = "cannot replace " + path + ": " + ec.message();
        }
    }
    if (!ok) std::filesystem::remove(tmp, ec);
    return ok;
}

bool readFileLimited(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    // Non-blocking, so opening a pipe cannot hang; the type is checked on the open descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) error = "cannot read " + path + ": " + std::strerror(errno);
    else if (!S_ISREG(st.st_mode)) {
        ok = false;
        error = path + " is not a regular file";
    } else if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ok = false;
        error = path + " is too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(maxBytes) + ")";
    }
    if (ok) {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                error = "cannot read " + path + ": " + std::strerror(errno);
            }
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got); // a file that shrank while read gives what it had
    }
    ::close(fd);
    return ok;
}

} // namespace eng
