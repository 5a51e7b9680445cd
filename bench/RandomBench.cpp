// The game's generator beside the standard library's Mersenne twister.
#include "core/Random.h"

#include <random>

#include <benchmark/benchmark.h>

namespace {

void RandomEngine(benchmark::State& state) {
    CRanrotW generator;
    // A fixed seed makes each run time the same sequence.
    generator.Seed(12345.0);
    for (auto _ : state) {
        // Without this the unused number could let the compiler drop the call.
        benchmark::DoNotOptimize(generator.Next());
    }
    state.SetItemsProcessed(state.iterations());
}

void RandomMt19937(benchmark::State& state) {
    // Fixed here too; the numbers themselves aren't compared, just the cost of drawing them.
    std::mt19937 generator(12345);
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator());
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(RandomEngine)->Name("random/engine");
BENCHMARK(RandomMt19937)->Name("random/mt19937");
