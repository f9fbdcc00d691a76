#pragma once
// The kept consent answer, "consent.dat" (2 bytes): the zone the answer was given in, then the
// status (ConsentStatus).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/consent.h"

namespace eng {

// The answer kept in `path` for `zone`, if there is a sound one. A file that is not one (too
// large, a pipe, other bytes) is said in the log with the reason, and there is no answer.
bool readConsentAnswer(const std::string& path, ConsentZone zone, ConsentStatus& status);
// The answer in the file's bytes for `zone`; false for bytes that are none (`valid` then false)
// and for an answer given under another law.
bool parseConsentAnswer(const std::vector<std::uint8_t>& bytes, ConsentZone zone, ConsentStatus& status,
                        bool& valid);
std::vector<std::uint8_t> consentAnswerBytes(ConsentZone zone, ConsentStatus status);

} // namespace eng
