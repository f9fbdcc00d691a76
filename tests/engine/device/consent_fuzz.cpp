// libFuzzer target: any bytes in "consent.dat" are an answer of the zone they were kept for, or
// no answer; an answer read back is one the game could have kept. One input in 64 also goes
// through a file, the way the game reads it.
#include "engine/device/consent_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    // TMPDIR=/dev/shm keeps the file in memory.
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("tollimere-consent-fuzz-" + std::to_string(::getpid()) + ".dat"))
                                        .string();
    static unsigned runs = 0;
    const std::vector<std::uint8_t> bytes(aData, aData + aSize);
    const bool throughFile = runs++ % 64 == 0;
    if (throughFile) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 0;
        std::fwrite(aData, 1, aSize, f);
        std::fclose(f);
    }
    for (int z = 0; z <= 3; ++z) {
        const auto zone = static_cast<eng::ConsentZone>(z);
        eng::ConsentStatus status = eng::ConsentStatus::Unknown, fromFile = eng::ConsentStatus::Unknown;
        bool valid = false;
        const bool answered = eng::parseConsentAnswer(bytes, zone, status, valid);
        if (answered && eng::consentAnswerBytes(zone, status) != bytes) __builtin_trap();
        if (throughFile && (eng::readConsentAnswer(path, zone, fromFile) != answered || fromFile != status))
            __builtin_trap();
    }
    return 0;
}
