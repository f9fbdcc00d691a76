#include "engine/core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

} // namespace eng
