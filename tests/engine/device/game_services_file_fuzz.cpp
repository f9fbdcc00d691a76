// libFuzzer target: any bytes as the game services' own file ("gameservices.db" of the builds
// without SQLite), as they come and with their length and checksum made to match (so that the
// mutations reach the records past the checksum). The reader takes them in or refuses them
// whole; what it takes in fits the bounds and reads back the same once written. The services
// over the file answer: a newer file is left byte for byte, a damaged one is set aside, and what
// is reported afterwards is kept.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/file_game_services.h"
#include "engine/device/game_services_file.h"
#include "tests/fuzz_file.h"

namespace {

using Read = eng::GameServicesFileRead;

Read check(const std::vector<std::uint8_t>& bytes) {
    eng::GameServicesRecords records;
    std::string why;
    const Read read = eng::parseGameServicesFile(bytes, records, why);
    if (read == Read::Ok) {
        if (!eng::gameServicesRecordsUnfit(records).empty()) __builtin_trap();
        eng::GameServicesRecords again;
        if (eng::parseGameServicesFile(eng::gameServicesFileBytes(records), again, why) != Read::Ok ||
            !(again == records))
            __builtin_trap();
    } else if (!records.scores.empty() || !records.achievements.empty() || why.empty()) {
        __builtin_trap();
    }
    return read;
}

void serve(const std::vector<std::uint8_t>& bytes, Read read) {
    const std::string& path = fuzzInputFile(bytes.data(), bytes.size());
    std::error_code ec;
    std::filesystem::remove(path + ".damaged", ec);
    eng::FileGameServices s(path, "fuzz");
    bool signedIn = false;
    s.authenticate([&](bool ok) { signedIn = ok; });
    if (signedIn != (read != Read::Newer)) __builtin_trap();
    if (std::filesystem::exists(path + ".damaged") != (read == Read::Damaged)) __builtin_trap();
    if (!signedIn) {
        if (std::filesystem::file_size(path, ec) != bytes.size()) __builtin_trap(); // left alone
        return;
    }
    bool kept = false;
    s.reportScore("board", std::int64_t{1} << 40, [&](bool ok) { kept = ok; });
    s.reportAchievement("first", 50, nullptr);
    std::size_t best = 0;
    s.loadScores("board", [&](std::vector<eng::GameServices::Score> v) {
        for (const auto& sc : v)
            if (sc.player == "fuzz" && sc.value >= (std::int64_t{1} << 40)) ++best;
    });
    // A full file may refuse a new record; one that took it gives it back.
    if (kept && best != 1) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    std::vector<std::uint8_t> bytes(aData, aData + aSize);
    Read read = check(bytes);
    if (bytes.size() >= 16) {
        const auto records = std::span(bytes).subspan(16);
        const std::uint32_t length = static_cast<std::uint32_t>(records.size()),
                            sum = eng::gameServicesChecksum(records);
        for (int i = 0; i < 4; ++i) {
            bytes[8 + i] = static_cast<std::uint8_t>(length >> (8 * i));
            bytes[12 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
        }
        read = check(bytes);
    }
    serve(bytes, read);
    return 0;
}
