#pragma once
// The level file: a clLevelDefs graph in MS-NRBF, as the platform's serializer writes it.
#include "level/clLevelDefs.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class clLevelDefsFile {
public:
    // The code library the game's records belong to in the stream; readers ignore its name.
    static constexpr const char* cLIBRARY_NAME =
        "Tollimere, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // Throws clNrbfError, naming the byte offset, for anything that is not a clLevelDefs graph.
    static clLevelDefs mRead(std::span<const std::uint8_t> aData);
    // Through the general object-graph reader and its decoder: what the one-pass reader is
    // held to, and where its errors are worded. mRead takes the one pass when it can.
    static clLevelDefs mReadThroughGraph(std::span<const std::uint8_t> aData);
    // As above without throwing: false and aError set, aDefs untouched.
    static bool mRead(std::span<const std::uint8_t> aData, clLevelDefs& aDefs, std::string& aError);

    static std::vector<std::uint8_t> mWrite(const clLevelDefs& aDefs);
};
