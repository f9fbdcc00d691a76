// The connectivity answer is read on the main thread, from the interface table, every call.
#include <benchmark/benchmark.h>

#include "engine/device/device.h"

static void BM_Connected(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::Device::connected());
}
BENCHMARK(BM_Connected)->Unit(benchmark::kMicrosecond);
