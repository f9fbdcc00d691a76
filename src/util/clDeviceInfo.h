#pragma once
// The device the game runs on: its save folder, its kind, its network, an identity, its calendar.
#include <chrono>
#include <cstdint>
#include <string>

class clDeviceInfo {
public:
    // The folder for the game's own files, ending in "/": callers append a bare file name.
    static std::string mGetApplicationSavePath();
    // Logs a save that failed, unless the save folder itself could not be made: that was said
    // once already, with its cause, and every save after it would only repeat it.
    static void mLogSaveFailure(const std::string& aLine);
    static bool mIsMobile();
    // Answered at once from the platform's connectivity; never a blocking probe.
    static bool mIsNetworkAvailable();
    static std::string mGetUniqueIdentifier();
    static float mGetiOSVersion() { return 0.0f; }
    // Time left until the midnight that ends the start date's day; zero once that day is over.
    static std::chrono::system_clock::duration
    mAvaliateTime24h(std::chrono::system_clock::time_point aStartDate, std::int64_t aOffset);
};
