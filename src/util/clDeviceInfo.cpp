/*
 * Answers questions about the platform by passing them on to the engine, and adds two computations
 * of its own: a random identifier and the time left in a calendar day. No state is kept between
 * calls. The day computation also reads the engine's clock.
 */
#include "util/clDeviceInfo.h"

#include <cstdio>
#include <random>

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/device/device.h"

std::string clDeviceInfo::mGetApplicationSavePath() {
    return eng::Platform::saveFolder();
}

void clDeviceInfo::mLogSaveFailure(const std::string& aLine) {
    if (eng::Platform::saveFolderProblem().empty()) eng::logLine(aLine);
}

bool clDeviceInfo::mIsMobile() {
    return eng::Platform::isAndroid() || eng::Platform::isIOS();
}

// Builds a random UUID from 16 bytes. Each call gives a new one, so a caller that needs a lasting
// identity has to store the result.
std::string clDeviceInfo::mGetUniqueIdentifier() {
    std::random_device rd;
    unsigned char b[16];
    for (auto& v : b)
        v = static_cast<unsigned char>(rd() & 0xFF);
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    // Forces the top two bits to 10, the UUID variant: 0xFF becomes 0xBF, so the fourth group
    // starts with 8, 9, a or b.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // 32 hex digits, 4 hyphens and the closing zero.
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return out;
}

std::chrono::system_clock::duration
clDeviceInfo::mAvaliateTime24h(std::chrono::system_clock::time_point aStartDate, std::int64_t aOffset) {
    using namespace std::chrono;
    // Without an engine context no time counts as passed; the cast drops the fraction of a second.
    const auto sinceStart =
        static_cast<std::int64_t>(eng::Context::exists() ? eng::time().unscaledTime : 0.0);
    const system_clock::time_point now = aStartDate + seconds(sinceStart - aOffset);
    const year_month_day startDay{floor<days>(aStartDate)};
    const year_month_day nowDay{floor<days>(now)};
    // Days are cut in UTC, not in the player's time zone.
    const system_clock::time_point end = floor<days>(aStartDate) + days(1);
    if (nowDay.month() != startDay.month() || nowDay.day() != startDay.day())
        return system_clock::duration::zero();
    // A start at 22:00 with 3600 seconds elapsed and offset 0 puts now at 23:00 and leaves one
    // hour.
    return end - now;
}

bool clDeviceInfo::mIsNetworkAvailable() {
    return eng::Device::connected();
}
