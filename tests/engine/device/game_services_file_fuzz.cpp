// libFuzzer target: any bytes as the game services' own file ("gameservices.db" of the builds
// without SQLite). The reader takes them in or refuses them whole; what it takes in fits the
// bounds and reads back the same once written. The services over the file answer: a newer file
// is left byte for byte, a damaged one is set aside, and what is reported afterwards is kept.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/device/file_game_services.h"
#include "engine/device/game_services_file.h"
#include "tests/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    using Read = eng::GameServicesFileRead;
    eng::GameServicesRecords records;
    std::string why;
    const Read read = eng::parseGameServicesFile({aData, aSize}, records, why);
    if (read == Read::Ok) {
        if (!eng::gameServicesRecordsUnfit(records).empty()) __builtin_trap();
        eng::GameServicesRecords again;
        if (eng::parseGameServicesFile(eng::gameServicesFileBytes(records), again, why) != Read::Ok ||
            !(again == records))
            __builtin_trap();
    } else if (!records.scores.empty() || !records.achievements.empty() || why.empty()) {
        __builtin_trap();
    }

    const std::string& path = fuzzInputFile(aData, aSize);
    std::error_code ec;
    std::filesystem::remove(path + ".damaged", ec);
    eng::FileGameServices s(path, "fuzz");
    bool signedIn = false;
    s.authenticate([&](bool ok) { signedIn = ok; });
    if (signedIn != (read != Read::Newer)) __builtin_trap();
    if (std::filesystem::exists(path + ".damaged") != (read == Read::Damaged)) __builtin_trap();
    if (!signedIn) {
        if (std::filesystem::file_size(path, ec) != aSize) __builtin_trap(); // left alone
        return 0;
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
    return 0;
}
