#pragma once
// The byte layout of "sound.dat": the music switch, then the sound switch, one byte each.
#include <cstdint>
#include <span>
#include <string>

#include "audio/clSoundManagerDefs.h"

class clSoundFile {
public:
    static constexpr std::size_t cFILE_SIZE = 2;
    // Larger files are refused unread.
    static constexpr std::size_t cFILE_LIMIT = 4096;

    // Each switch is taken as soon as its byte is there (any non-zero byte is on); a short file
    // leaves the rest as they were and answers false with aError.
    static bool mDecode(std::span<const std::uint8_t> aBytes, clSoundManagerDefs::stCapabilities& aCaps,
                        std::string& aError);
};
