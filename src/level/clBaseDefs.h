#pragma once
// The records of the level file: one placed element, a pattern (one course) of them.
#include <cstdint>
#include <vector>

class clBaseDefs {
public:
    static constexpr const char* cPATH_FILE_LOAD = "Data/LevelDefs";
    static constexpr const char* cPATH_FILE_SAVE = "/Resources/Data/LevelDefs.bytes";

    struct stVector3 {
        float pX = 0.0f;
        float pY = 0.0f;
        float pZ = 0.0f;

        stVector3() = default;
        stVector3(float aX, float aY, float aZ) : pX(aX), pY(aY), pZ(aZ) {}
        bool operator==(const stVector3&) const = default;
    };

    struct stElementEntry {
        std::int32_t pType = 0;
        std::int32_t pID = 0;
        stVector3 pPosition;
        stVector3 pRotation;
        std::int32_t pBehavior = 0;
        float pDelayRun = 0.0f;
        // Carried for the authoring tool; the game does not read them.
        std::int32_t pMoveCtrl = 0;
        std::int32_t pRotateCtrl = 0;
        std::int32_t pScaleCtrl = 0;
        std::int32_t pJumpCtrl = 0;

        bool operator==(const stElementEntry&) const = default;
    };

    struct stPatternEntry {
        std::vector<stElementEntry> pElement;

        bool operator==(const stPatternEntry&) const = default;
    };
};
