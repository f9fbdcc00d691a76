/*
 * Independent helpers for angles, number and text formatting, time, network, identifiers and scene
 * objects. Few of them touch lasting state: mShuffleDraw keeps its own generator, mGetNumberMixer
 * reseeds the engine's shared one, and the particle, ray and layer helpers change the scene. The
 * formatting functions share mGrouped, the boxing functions share mWrap, and mSetLayerRecursively
 * builds on mGetChildRecursive.
 */
#include "util/clAuxFunctions.h"

#include <cmath>
#include <cstdio>
#include <curl/curl.h>
#include <random>
#include <sstream>

#include "boot/clGameDefs.h"
#include "boot/clGameRefs.h"
#include "engine/app/platform.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/context.h"
#include "level/clPlayfield.h"

std::string clAuxFunctions::mGetApplicationSavePath() { return eng::Platform::saveFolder(); }

bool clAuxFunctions::mIsMobile() { return eng::Platform::isAndroid() || eng::Platform::isIOS(); }

// The comparison is strict, so a tolerance of 0 never matches, even for equal values.
bool clAuxFunctions::mIsApproximately(float aValueA, float aValueB, float aTolerance) {
    return std::fabs(aValueA - aValueB) < aTolerance;
}

// Angle from aV1 to aV2 in degrees, positive when the turn is counter-clockwise around aN. From X
// to Y around Z gives 90, from Y to X gives -90. aN should have length 1, since its length scales
// only the sine part; the lengths of aV1 and aV2 cancel out.
float clAuxFunctions::mAngleSigned(const eng::Vec3& aV1, const eng::Vec3& aV2, const eng::Vec3& aN) {
    return std::atan2(glm::dot(aN, glm::cross(aV1, aV2)), glm::dot(aV1, aV2)) * cRAD_TO_DEG;
}

// Compares headings only: each rotation's forward axis is projected onto the XZ plane, so its
// height plays no part.
float clAuxFunctions::mGetSignedAngleOn2DPlane(const eng::Quat& aRotationA, const eng::Quat& aRotationB) {
    const eng::Vec3 a = aRotationA * eng::Vec3(0, 0, 1);
    const eng::Vec3 b = aRotationB * eng::Vec3(0, 0, 1);
    return eng::deltaAngle(std::atan2(a.x, a.z) * cRAD_TO_DEG, std::atan2(b.x, b.z) * cRAD_TO_DEG);
}

namespace {
// Digits grouped by three with ","; at least aMinDigits digits, zero-padded.
std::string mGrouped(std::int64_t aValue, int aMinDigits, bool aGroup) {
    const bool negative = aValue < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive signed counterpart.
    std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(aValue)
                                                 : static_cast<unsigned long long>(aValue));
    // Padding comes before grouping, so the zeros are grouped too: 42 with five digits becomes
    // "00,042". The minus sign is not counted.
    if (static_cast<int>(digits.size()) < aMinDigits)
        digits.insert(0, static_cast<std::size_t>(aMinDigits) - digits.size(), '0');
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in "1234567" before the 2
        // (six left) and the 5 (three left).
        if (aGroup && i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string mWrap(int aCharCount, const std::string& aString, bool aReturnAtTheEnd) {
    std::string out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = aString.find('\n', start);
        std::string piece = aString.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int count = 0;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            out += piece[i];
            ++count;
            // Breaks only after a space, so words stay whole and a line may run past aCharCount.
            // With 6, "hello big world" breaks after "hello ", whose space stays on the first
            // line. A space that ends the piece causes no break.
            if (count >= aCharCount - 1 && piece[i] == ' ' && i + 1 < piece.size()) {
                out += '\n';
                count = 0;
            }
        }
        if (aReturnAtTheEnd) out += '\n';
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}
} // namespace

std::string clAuxFunctions::mFormatMoneyValue(std::int64_t aValue) { return "$" + mFormatValue(aValue); }

std::string clAuxFunctions::mFormatValue(std::int64_t aValue) { return mGrouped(aValue, 1, true); }

std::string clAuxFunctions::mFormatValue(std::int64_t aValue, int aNumDigits) {
    // Widths 2 and 3 pad without commas, 4 to 7 pad with them: 7 at width 3 is "007", 42 at width
    // 4 is "0,042". Other widths give the plain number.
    if (aNumDigits < 2 || aNumDigits > 7) return std::to_string(aValue);
    return mGrouped(aValue, aNumDigits, aNumDigits >= 4);
}

std::string clAuxFunctions::mBoxStringAtCharCount(int aCharCount, const std::string& aString) {
    return mWrap(aCharCount, aString, true);
}

std::string clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(int aCharCount, const std::string& aString) {
    return mWrap(aCharCount, aString, false);
}

// Time left until the UTC day of aStartDate ends, or zero once another day is reached. The present
// is worked out as the start plus the engine's running time less aOffset, without reading the
// system clock. A start at 22:00 with 3600 s run and no offset leaves one hour.
std::chrono::system_clock::duration clAuxFunctions::mAvaliateTime24h(std::chrono::system_clock::time_point aStartDate,
                                                                     std::int64_t aOffset) {
    using namespace std::chrono;
    const auto sinceStart = static_cast<std::int64_t>(eng::Context::exists() ? eng::time().unscaledTime : 0.0);
    const system_clock::time_point now = aStartDate + seconds(sinceStart - aOffset);
    const year_month_day startDay{floor<days>(aStartDate)};
    const year_month_day nowDay{floor<days>(now)};
    const system_clock::time_point end = floor<days>(aStartDate) + days(1);
    if (nowDay.month() != startDay.month() || nowDay.day() != startDay.day()) return system_clock::duration::zero();
    return end - now;
}

namespace {
// libcurl treats a return value other than the byte count as a write error, so the full size is
// reported although nothing is kept.
size_t mDiscard(char*, size_t size, size_t n, void*) { return size * n; }
} // namespace

// Blocks the calling thread until the probe answers or fails; the timeout below limits the whole
// transfer to five seconds. Redirects are followed, so the status tested is that of the final
// response.
bool clAuxFunctions::mIsNetworkAvailable() {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    const std::string url = eng::Context::exists() ? eng::settings().getString("net.probe", cNETWORK_PROBE_URL)
                                                   : std::string(cNETWORK_PROBE_URL);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &mDiscard);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    long status = 0;
    // The status has to be read before the cleanup, which frees the handle.
    const bool ok = curl_easy_perform(curl) == CURLE_OK &&
                    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
    curl_easy_cleanup(curl);
    return ok && status >= 200 && status <= 298;
}

std::string clAuxFunctions::mGetUniqueIdentifier() {
    std::random_device rd;
    unsigned char b[16];
    for (auto& v : b) v = static_cast<unsigned char>(rd() & 0xFF);
    // Keeps the low four bits and sets the high four to 4: 0xA7 becomes 0x47.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    // Sets the top two bits to 10, the standard UUID variant, so this byte's first hex digit is 8,
    // 9, a or b.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // 32 hex digits, four hyphens and the closing zero.
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

std::u16string clAuxFunctions::mReverseString(const std::u16string& aString) {
    return std::u16string(aString.rbegin(), aString.rend());
}

int clAuxFunctions::mGetNumberCount(std::int64_t aNumber) {
    // Zero has one digit but would never enter the loop; negative numbers also give 1.
    if (aNumber <= 0) return 1;
    int n = 0;
    for (; aNumber > 0; aNumber /= 10) ++n;
    return n;
}

// Draws from 0 up to but not including 1. The generator is seeded on the first call only and is
// separate from eng::random(), so reseeding that one does not disturb this sequence.
double clAuxFunctions::mShuffleDraw() {
    static std::mt19937_64 gen(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}

// Finds the nearest transform, starting with aTransform itself, whose name begins with aName,
// ignoring case: "play" finds "Playfield". An empty aName matches the first one. The walk stops
// after 99 levels.
eng::Transform* clAuxFunctions::mGetTransformParentByName(eng::Transform* aTransform, const std::string& aName) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    int walked = 0;
    for (eng::Transform* t = aTransform; t && walked < 99; t = t->parent(), ++walked) {
        const std::string& name = t->name();
        // Too short to match, and the comparison below would read past its end; continue still
        // moves on to the parent.
        if (name.size() < aName.size()) continue;
        bool match = true;
        for (std::size_t i = 0; i < aName.size() && match; ++i) match = lower(name[i]) == lower(aName[i]);
        if (match) return t;
    }
    return nullptr;
}

// Fills the first aMaxNumber + 1 entries with the numbers 0 to aMaxNumber in random order. aArray
// must already be that large, otherwise at() throws. Reseeding affects everyone who draws from
// eng::random() afterwards.
void clAuxFunctions::mGetNumberMixer(std::vector<int>& aArray, int aMaxNumber) {
    eng::random().seed(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() & 0xFFFFFFFFu));
    std::vector<int> pool;
    for (int i = 0; i <= aMaxNumber; ++i) pool.push_back(i);
    for (int i = 0; i <= aMaxNumber; ++i) {
        const int at = eng::random().range(0, static_cast<int>(pool.size()));
        aArray.at(static_cast<std::size_t>(i)) = pool[static_cast<std::size_t>(at)];
        // A drawn number leaves the pool, which is what rules out repeats.
        pool.erase(pool.begin() + at);
    }
}

float clAuxFunctions::mGetAngleFromVector3(const eng::Vec3& aForward) {
    const float len = glm::length(aForward);
    if (len <= 0.0f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    const float angle = std::acos(eng::clampf(aForward.z / len, -1.0f, 1.0f)) * cRAD_TO_DEG;
    // acos covers only 0 to 180, so the sign of x chooses the half: (1, 0, 0) gives 90 and (-1, 0,
    // 0) gives 270.
    return aForward.x < 0.0f ? 360.0f - angle : angle;
}

eng::Vec3 clAuxFunctions::mLerp3Values(const eng::Vec3& aA, const eng::Vec3& aB, const eng::Vec3& aC,
                                       float aProgress) {
    // Each half of the progress covers one leg: 0.25 is midway from aA to aB, 0.5 is aB, 0.75 is
    // midway from aB to aC.
    if (aProgress < 0.5f) return eng::lerp(aA, aB, aProgress * 2.0f);
    return eng::lerp(aB, aC, (aProgress - 0.5f) * 2.0f);
}

std::string clAuxFunctions::mRemoveCharsAfterSpaceInString(const std::string& aValue) {
    // Without a space, find returns npos and substr keeps the whole string.
    return aValue.substr(0, aValue.find(' '));
}

eng::Vec3 clAuxFunctions::mRotatePointAroundPivot(const eng::Vec3& aPoint, const eng::Vec3& aPivot,
                                                  const eng::Vec3& aAngles) {
    return eng::euler(aAngles) * (aPoint - aPivot) + aPivot;
}

// Appends all descendants, each parent before its own children. aObject itself is not added and
// the list is not cleared first.
void clAuxFunctions::mGetChildRecursive(std::vector<eng::GameObject*>& aList, eng::GameObject* aObject) {
    if (!aObject) return;
    for (eng::Transform* child : aObject->transform().children()) {
        aList.push_back(&child->gameObject());
        mGetChildRecursive(aList, &child->gameObject());
    }
}

void clAuxFunctions::mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition) {
    if (aParticle.empty()) return;
    eng::GameObject* obj = eng::instantiate(std::string(clGameDefs::cPREFAB_PARTICLE_PATH) + aParticle);
    if (!obj) return;
    obj->setName(aParticle);
    // Without a playfield or folder the particle is still fired, just without a parent.
    if (clPlayfield* playfield = clGameRefs::pPlayfield.get())
        if (eng::Transform* folder = playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE))
            obj->transform().setParent(folder);
    obj->transform().setPosition(aPosition);
}

// Turns the local X axis towards aForward: (1, 0) gives no rotation, (0, 1) gives 90 degrees
// around Z.
eng::Quat clAuxFunctions::mLookAt2D(const eng::Vec2& aForward) {
    return eng::angleAxis(std::atan2(aForward.y, aForward.x) * cRAD_TO_DEG, eng::Vec3(0, 0, 1));
}

bool clAuxFunctions::mRaycast(const eng::Vec3& aPosition, float aDistance, const eng::Vec3& aDirection,
                              std::int32_t aLayerMask, bool aDraw) {
    bool hit = eng::physics().raycast(aPosition, aDirection, aDistance, aLayerMask);
    if (aDraw) {
        eng::GameObject* ray = eng::scene().createObject("DebugRay");
        auto* line = ray->addComponent<eng::LineRenderer>();
        // Drawn at full length whether or not something was hit; the object removes itself after
        // 0.1 s.
        line->setPositions({aPosition, aPosition + glm::normalize(aDirection) * aDistance});
        line->startColor = line->endColor = eng::Color(1, 0, 0, 1);
        eng::destroy(ray, 0.1f);
    }
    return hit;
}

void clAuxFunctions::mSetLayerRecursively(eng::GameObject* aObject, const std::string& aLayerName) {
    if (!aObject) return;
    int layer = eng::LayerMask::nameToLayer(aLayerName);
    // An unknown layer name leaves all objects as they were.
    if (layer < 0) return;
    // Starts with the object itself, because mGetChildRecursive adds only what lies below it.
    std::vector<eng::GameObject*> all{aObject};
    mGetChildRecursive(all, aObject);
    for (eng::GameObject* o : all) o->setLayer(layer);
}

bool clAuxFunctions::mIsObjectVisible(const eng::Camera& aCamera, const eng::Renderer& aRenderer) {
    return aCamera.isVisible(aRenderer.bounds());
}

void clAuxFunctions::mSetTextureOnSpriteRenderer(std::shared_ptr<eng::Texture> aTex, eng::SpriteRenderer& aRenderer) {
    aRenderer.texture = std::move(aTex);
}
