// RNC method 2 unpack of a 640 x 480 frame of 565 pixels, beside memcpy of the
// same 614,400 bytes: bytes processed are output bytes, so both show MB/s.
#include "Bytes.h"
#include "GSI/Rnc.h"
#include "RncPacker.h"
#include "SampleFrame.h"

#include <cstring>

#include <benchmark/benchmark.h>

namespace {

// Built on the first call and kept for the run, so both benchmarks move the same 640 x 480 x 2 =
// 614,400 bytes and the returned reference stays valid.
const std::vector<uint8_t>& FrameBytes() {
    static const std::vector<uint8_t> bytes = Le16Bytes(MakeSampleFrame565(640, 480, 1));
    return bytes;
}

// bytes is the output of a single iteration; multiplying it by the iteration count gives the total
// from which the library works out the rate.
void Count(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void UnpackEngine(benchmark::State& state) {
    const std::vector<uint8_t> block = PackM2(FrameBytes());
    std::vector<uint8_t> out(FrameBytes().size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnpackM2(block, out, nullptr, nullptr));
        benchmark::ClobberMemory();
    }
    // Compared once, after timing, so the check adds nothing to the measurement; it sees what the
    // last iteration left in out.
    if (out != FrameBytes()) {
        state.SkipWithError("unpacked frame differs");
    }
    Count(state, out.size());
}

void UnpackMemcpy(benchmark::State& state) {
    const std::vector<uint8_t>& frame = FrameBytes();
    std::vector<uint8_t> out(frame.size());
    for (auto _ : state) {
        std::memcpy(out.data(), frame.data(), frame.size());
        benchmark::ClobberMemory();
    }
    Count(state, out.size());
}

} // namespace

BENCHMARK(UnpackEngine)->Name("rnc/engine");
BENCHMARK(UnpackMemcpy)->Name("rnc/memcpy");
