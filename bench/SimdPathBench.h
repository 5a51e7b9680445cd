// Runs an engine benchmark on a narrower instruction set than the best one,
// to show what each vectorised path gives (and the scalar reference).
#pragma once

#include "platform/SimdPath.h"

#include <benchmark/benchmark.h>

inline void OnSimdPath(benchmark::State& state, platform::SimdPath path,
                       void (*bench)(benchmark::State&)) {
    if (!platform::SetSimdPath(path)) {
        state.SkipWithError("this processor does not have that instruction set");
        return;
    }
    bench(state);
    platform::SetSimdPath(platform::BestSimdPath());
}

// name/engine_scalar and name/engine_sse2 beside name/engine.
#define BENCHMARK_SIMD_PATHS(function, name)                                                       \
    BENCHMARK_CAPTURE(OnSimdPath, scalar, platform::SimdPath::Scalar, function)                    \
        ->Name(name "/engine_scalar");                                                             \
    BENCHMARK_CAPTURE(OnSimdPath, sse2, platform::SimdPath::Sse2, function)                        \
        ->Name(name "/engine_sse2")
