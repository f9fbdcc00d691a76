/*
 * Carries the consent answer between enums and file bytes, where a read that stops at any step,
 * from a missing file to another zone, returns false and leaves the caller's status as it was.
 */
#include "engine/device/consent_file.h"

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

bool readConsentAnswer(const std::string& path, ConsentZone zone, ConsentStatus& status) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link goes on to the read and is
    // not taken for a missing answer.
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return false; // not answered yet
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readFileLimited(path, 16, bytes, error)) {
        logLine("WARNING: consent answer not read: " + error + "; the dialog asks again");
        return false;
    }
    bool valid = false;
    const bool answered = parseConsentAnswer(bytes, zone, status, valid);
    if (!valid) logLine("WARNING: " + path + " is not a consent answer; the dialog asks again");
    return answered;
}

bool parseConsentAnswer(const std::vector<std::uint8_t>& bytes, ConsentZone zone, ConsentStatus& status,
                        bool& valid) {
    // Bytes 2, 1 asked for zone CCPA are valid yet return false, so the reader logs no warning.
    valid = bytes.size() == 2 && bytes[0] <= 3 && bytes[1] <= 3;
    // An answer given under another law does not carry over.
    if (!valid || static_cast<ConsentZone>(bytes[0]) != zone) return false;
    status = static_cast<ConsentStatus>(bytes[1]);
    return true;
}

std::vector<std::uint8_t> consentAnswerBytes(ConsentZone zone, ConsentStatus status) {
    return {static_cast<std::uint8_t>(zone), static_cast<std::uint8_t>(status)};
}

} // namespace eng
