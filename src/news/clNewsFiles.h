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

    // False with `aError` set when the bytes end early; the fields read before that are kept.
    static bool mReadData(const std::uint8_t* aBytes, std::size_t aSize, clNewsManager::clData& aData,
                          std::string& aError);
    static std::vector<std::uint8_t> mWriteData(const clNewsManager::clData& aData);

    // Records until the end of the bytes; false with `aError` set on a cut record or a length
    // prefix that is too long for the bytes left; the records read before that are kept.
    static bool mReadInfo(const std::uint8_t* aBytes, std::size_t aSize, std::vector<clNewsManager::stEntry>& aList,
                          std::string& aError);
    static std::vector<std::uint8_t> mWriteInfo(const std::vector<clNewsManager::stEntry>& aList);
};
