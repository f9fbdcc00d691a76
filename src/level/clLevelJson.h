#pragma once
// Level sources and dumps as JSON: {"elements":[{"type":..,"id":..,"position":[x,y,z],...}]}
// per pattern, {"patterns":[...]} for a whole file.
#include "level/clLevelDefs.h"

#include <nlohmann/json.hpp>
#include <string>

class clLevelJson {
public:
    static nlohmann::json mToJson(const clLevelDefs& aDefs);
    static nlohmann::json mPatternToJson(const clBaseDefs::stPatternEntry& aPattern);
    // Strict: every element has all ten fields with the right types and nothing else.
    // False with aError naming the place ("elements[3].position[1]: ...") otherwise.
    static bool mPatternFromJson(const nlohmann::json& aJson, clBaseDefs::stPatternEntry& aPattern,
                                 std::string& aError);
    // A float as the shortest decimal that reads back to it: whole numbers as integers.
    static nlohmann::json mFloat(float aValue);
};
