#pragma once
// The byte layout of "profiles.dat": flat little-endian fields in a fixed order.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "profile/clProfileManagerDefs.h"

class clProfileFile {
public:
    // The 101 bytes of a record.
    static std::vector<std::uint8_t> mEncode(const clProfileManagerDefs::clData& aData);
    // Reads fields in file order into aData; stops at the first field the bytes do not hold,
    // leaving it and the rest as they were. False (with aError) when the bytes ran out.
    static bool mDecode(std::span<const std::uint8_t> aBytes, clProfileManagerDefs::clData& aData,
                        std::string& aError);
};
