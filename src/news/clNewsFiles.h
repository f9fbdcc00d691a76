#pragma once
// The two news files as bytes: "newsdata.dat" (the local state, 11 bytes) and "newsinfo.dat"
// (the downloaded index: entry records back to back, texts with a 7-bit length prefix).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "news/clNewsManager.h"

struct clNewsFiles {
    static constexpr std::size_t cDATA_SIZE = 11;
    // Bounds of the downloaded index: a few dozen games fit many times over, and a title is what
    // the tile's caption can show.
    static constexpr std::size_t cMAX_INFO_BYTES = 256 * 1024;
    static constexpr std::size_t cMAX_ENTRIES = 256;
    static constexpr std::size_t cMAX_NAME_CHARACTERS = 48;
    static constexpr std::size_t cMAX_ADDRESS_CHARACTERS = 2048;

    // False with `aError` set when the bytes end early; the fields read before that are kept.
    static bool mReadData(const std::uint8_t* aBytes, std::size_t aSize, clNewsManager::clData& aData,
                          std::string& aError);
    static std::vector<std::uint8_t> mWriteData(const clNewsManager::clData& aData);

    // Records until the end of the bytes; false with `aError` set on a cut record, a length prefix
    // that is too long for the bytes left, or anything past the bounds above; the records read
    // before that are kept.
    static bool mReadInfo(const std::uint8_t* aBytes, std::size_t aSize,
                          std::vector<clNewsManager::stEntry>& aList, std::string& aError);
    static std::vector<std::uint8_t> mWriteInfo(const std::vector<clNewsManager::stEntry>& aList);
};
