// Reading and writing a large level file: 1,000 patterns of 100 elements (about 10 MB).
#include "level/clLevelDefsFile.h"

#include <benchmark/benchmark.h>

namespace {

// The function-local static is built on the first call only. Both benchmarks make that call before
// their timed loop starts, so building the level is not measured.
const std::vector<std::uint8_t>& bigFile() {
    static const std::vector<std::uint8_t> bytes = [] {
        clLevelDefs defs;
        for (int p = 0; p < 1000; ++p) {
            defs.mAddPatternEntry();
            for (int i = 0; i < 100; ++i) {
                clBaseDefs::stElementEntry e;
                e.pType = 1 + i % 6;
                e.pID = i % 3;
                // Over the 100 elements x runs from -2.0 (i = 0) to 1.96 (i = 99) and z from 0 to
                // 297.
                e.pPosition = {0.04f * static_cast<float>(i % 100) - 2.0f, 0.0f,
                               3.0f * static_cast<float>(i)};
                e.pRotation = {0.0f, 180.0f, 0.0f};
                e.pJumpCtrl = i;
                defs.mAddElementEntry(e);
            }
        }
        return clLevelDefsFile::mWrite(defs);
    }();
    return bytes;
}

void BM_ReadLevelFile(benchmark::State& state) {
    const auto& bytes = bigFile();
    for (auto _ : state) {
        clLevelDefs defs = clLevelDefsFile::mRead(bytes);
        // Using the result keeps the compiler from dropping the read as dead work.
        benchmark::DoNotOptimize(defs.pPattern.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ReadLevelFile)->Unit(benchmark::kMillisecond);

void BM_WriteLevelFile(benchmark::State& state) {
    // Parsing happens once, before the loop, so only the writing is timed.
    const clLevelDefs defs = clLevelDefsFile::mRead(bigFile());
    for (auto _ : state) {
        auto bytes = clLevelDefsFile::mWrite(defs);
        benchmark::DoNotOptimize(bytes.data());
    }
    // The rate is based on the size of the input file, because each written vector ends with its
    // iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bigFile().size()));
}
BENCHMARK(BM_WriteLevelFile)->Unit(benchmark::kMillisecond);

} // namespace
