#pragma once
// For libFuzzer targets whose reader takes a path: each input is written to one file of this
// process under $TMPDIR (TMPDIR=/dev/shm keeps it in memory) and read back through the path.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

inline const std::string& fuzzInputFile(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("tollimere-fuzz-" + std::to_string(::getpid()))).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) __builtin_trap();
    if (size && std::fwrite(data, 1, size, f) != size) __builtin_trap();
    std::fclose(f);
    return path;
}
