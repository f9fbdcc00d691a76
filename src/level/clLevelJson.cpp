/*
 * Writes level patterns as JSON and reads a single pattern back under strict checks. Writing runs
 * from mToJson through mPatternToJson, which builds one object per element and sends its reals
 * through mFloat. Reading starts in mPatternFromJson, which hands each field and its path to mInt,
 * mReal or mVector. These throw clBad at the first bad value, and the catch at the end turns that
 * into false and an error text.
 */
#include "level/clLevelJson.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/core/std_compat.h"

using nlohmann::json;

namespace {

// The keys an element must have, used both to refuse unknown ones and to find missing ones. A new
// field goes here, into mPatternToJson and into the reads of mPatternFromJson, or written patterns
// stop reading back.
constexpr const char* cFIELDS[] = {"type",     "id",       "position",   "rotation",  "behavior",
                                   "delayRun", "moveCtrl", "rotateCtrl", "scaleCtrl", "jumpCtrl"};

// Carries a message from the helpers up to mPatternFromJson, which catches this type alone;
// others, such as std::bad_alloc, reach the caller.
struct clBad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::int32_t mInt(const json& aJson, const std::string& aWhere) {
    if (!aJson.is_number_integer()) throw clBad(aWhere + ": expected a whole number, found " + aJson.dump());
    // Unsigned values are compared as unsigned: 18446744073709551615 taken as int64_t would become
    // -1 and pass the range test.
    if (aJson.is_number_unsigned() ? aJson.get<std::uint64_t>() >
                                         static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                                   : (aJson.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                      aJson.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))
        throw clBad(aWhere + ": " + aJson.dump() + " does not fit a 32-bit integer");
    return static_cast<std::int32_t>(aJson.get<std::int64_t>());
}

float mReal(const json& aJson, const std::string& aWhere) {
    if (!aJson.is_number()) throw clBad(aWhere + ": expected a number, found " + aJson.dump());
    const double d = aJson.get<double>();
    // Tested before the cast, since converting a double beyond float's range is undefined; 1e39
    // stops here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw clBad(aWhere + ": " + aJson.dump() + " is out of range for a 32-bit float");
    return static_cast<float>(d);
}

clBaseDefs::stVector3 mVector(const json& aJson, const std::string& aWhere) {
    if (!aJson.is_array() || aJson.size() != 3)
        throw clBad(aWhere + ": expected [x, y, z], found " + aJson.dump());
    return {mReal(aJson[0], aWhere + "[0]"), mReal(aJson[1], aWhere + "[1]"),
            mReal(aJson[2], aWhere + "[2]")};
}

json mVectorJson(const clBaseDefs::stVector3& aV) {
    return json::array({clLevelJson::mFloat(aV.pX), clLevelJson::mFloat(aV.pY), clLevelJson::mFloat(aV.pZ)});
}

} // namespace

json clLevelJson::mFloat(float aValue) {
    // JSON has no infinity or NaN; mReal refuses the null written for them, as it is not a number.
    if (!std::isfinite(aValue)) return nullptr;
    // Below 2^24 a float holds every whole number exactly, so 3.0f becomes 3. Negative zero is
    // kept out because an integer would drop its sign.
    if (aValue == std::trunc(aValue) && std::fabs(aValue) < 16777216.0f &&
        !(aValue == 0.0f && std::signbit(aValue)))
        return static_cast<std::int64_t>(aValue);
    char buf[32];
    // 0.1f gives the text 0.1 and prints as such; widening the float directly would print
    // 0.10000000149011612.
    const auto res = std::to_chars(buf, buf + sizeof buf, aValue);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr); // the double nearest the float's shortest text prints as that text
}

json clLevelJson::mPatternToJson(const clBaseDefs::stPatternEntry& aPattern) {
    json elements = json::array();
    for (const auto& e : aPattern.pElement) {
        json j = json::object();
        j["type"] = e.pType;
        j["id"] = e.pID;
        j["position"] = mVectorJson(e.pPosition);
        j["rotation"] = mVectorJson(e.pRotation);
        j["behavior"] = e.pBehavior;
        j["delayRun"] = mFloat(e.pDelayRun);
        j["moveCtrl"] = e.pMoveCtrl;
        j["rotateCtrl"] = e.pRotateCtrl;
        j["scaleCtrl"] = e.pScaleCtrl;
        j["jumpCtrl"] = e.pJumpCtrl;
        elements.push_back(std::move(j));
    }
    return json{{"elements", std::move(elements)}};
}

json clLevelJson::mToJson(const clLevelDefs& aDefs) {
    json patterns = json::array();
    for (const auto& p : aDefs.pPattern)
        patterns.push_back(mPatternToJson(p));
    return json{{"patterns", std::move(patterns)}};
}

bool clLevelJson::mPatternFromJson(const json& aJson, clBaseDefs::stPatternEntry& aPattern,
                                   std::string& aError) {
    try {
        if (!aJson.is_object()) throw clBad("expected an object {\"elements\": [...]}");
        for (const auto& [key, value] : aJson.items())
            if (key != "elements") throw clBad("unknown key \"" + key + "\"");
        if (!aJson.contains("elements") || !aJson["elements"].is_array())
            throw clBad("expected \"elements\": [...]");
        clBaseDefs::stPatternEntry pattern;
        const json& list = aJson["elements"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "elements[" + std::to_string(i) + "]";
            const json& j = list[i];
            if (!j.is_object()) throw clBad(at + ": expected an object");
            // Unknown keys are looked for before missing ones, so a misspelt "positon" is reported
            // by its own spelling, not as a missing "position".
            for (const auto& [key, value] : j.items())
                if (std::find(std::begin(cFIELDS), std::end(cFIELDS), key) == std::end(cFIELDS))
                    throw clBad(at + ": unknown key \"" + key + "\"");
            // Must precede the reads below: operator[] on a const json is undefined for an absent
            // key.
            for (const char* key : cFIELDS)
                if (!j.contains(key)) throw clBad(at + ": missing \"" + key + "\"");
            clBaseDefs::stElementEntry e;
            e.pType = mInt(j["type"], at + ".type");
            e.pID = mInt(j["id"], at + ".id");
            e.pPosition = mVector(j["position"], at + ".position");
            e.pRotation = mVector(j["rotation"], at + ".rotation");
            e.pBehavior = mInt(j["behavior"], at + ".behavior");
            e.pDelayRun = mReal(j["delayRun"], at + ".delayRun");
            e.pMoveCtrl = mInt(j["moveCtrl"], at + ".moveCtrl");
            e.pRotateCtrl = mInt(j["rotateCtrl"], at + ".rotateCtrl");
            e.pScaleCtrl = mInt(j["scaleCtrl"], at + ".scaleCtrl");
            e.pJumpCtrl = mInt(j["jumpCtrl"], at + ".jumpCtrl");
            pattern.pElement.push_back(e);
        }
        // Reached only when each element has passed, so a failure leaves aPattern as it was. An
        // empty list passes and gives an empty pattern.
        aPattern = std::move(pattern);
        return true;
    } catch (const clBad& e) {
        aError = e.what();
        return false;
    }
}
