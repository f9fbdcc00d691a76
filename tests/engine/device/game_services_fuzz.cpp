// libFuzzer target: any bytes as "gameservices.db", opened by the local game services: they are
// used, or set aside as damaged and replaced by a fresh database; either way the services answer
// and what is reported afterwards is kept.
#include "engine/device/local_game_services.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    // TMPDIR=/dev/shm keeps the file in memory.
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("tollimere-services-fuzz-" + std::to_string(::getpid()) + ".db"))
                                        .string();
    std::error_code ec;
    for (const char* extra : {"", ".damaged", "-journal", "-wal", "-shm"})
        std::filesystem::remove(path + extra, ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(aData, 1, aSize, f);
    std::fclose(f);
    eng::LocalGameServices s(path, "fuzz");
    bool signedIn = false;
    s.authenticate([&](bool ok) { signedIn = ok; });
    s.loadScores("board", [](std::vector<eng::GameServices::Score>) {});
    s.loadAchievements([](std::vector<eng::GameServices::Achievement>) {});
    if (!signedIn) return 0;
    bool kept = false;
    s.reportScore("board", 1 << 30, [&](bool ok) { kept = ok; });
    s.reportAchievement("first", 50, nullptr);
    std::size_t best = 0;
    s.loadScores("board", [&](std::vector<eng::GameServices::Score> v) {
        for (const auto& sc : v)
            if (sc.player == "fuzz" && sc.value >= (1 << 30)) ++best;
    });
    // A database the services took in gives back what they kept, or was found damaged on the way
    // and is set aside at the next call.
    s.loadAchievements([](std::vector<eng::GameServices::Achievement>) {});
    if (kept && best != 1 && !std::filesystem::exists(path + ".damaged")) __builtin_trap();
    return 0;
}
