// Draining an empty queue runs once per tick and once per frame: it should
// cost one lock and one test.
#include "core/Message.h"

#include <benchmark/benchmark.h>

namespace {

void DrainEmptyEngine(benchmark::State& state) {
    for (auto _ : state) {
        g_TickQueue.DeliverDue();
    }
    state.SetItemsProcessed(state.iterations());
}

void DrainEmptyLockOnly(benchmark::State& state) {
    CCriticalSection lock;
    for (auto _ : state) {
        lock.Lock();
        benchmark::ClobberMemory();
        lock.Unlock();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(DrainEmptyEngine)->Name("drain_empty/engine");
BENCHMARK(DrainEmptyLockOnly)->Name("drain_empty/lock_only");
