#ifdef TOLLIMERE_BENCH_MAIN
#include <benchmark/benchmark.h>
#else
#include <gtest/gtest.h>
#endif

#include "boot/clGame.h"
#include "content/clContent.h"

// A test or a benchmark of the game starts as the program does: the folders' tables and hooks,
// then the templates.
int main(int argc, char** argv) {
    clGame::mRegisterTypes();
    clContent::mRegister();
#ifdef TOLLIMERE_BENCH_MAIN
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
#else
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
#endif
}
