// A full-frame cross-fade, the work of one presented frame while a screen
// transition runs, beside a memcpy of the same frame. Items are destination
// pixels; the engine's blend is checked against the per-channel rule first.
#include "GSI/TransitionBlend.h"
#include "SimdPathBench.h"

#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr size_t kPixels = size_t(kWidth) * kHeight;
// Out of 256: other gets 136 parts and back the remaining 120.
constexpr uint32_t kWeight = 136;

struct Frames {
    std::vector<uint16_t> back = std::vector<uint16_t>(kPixels);
    std::vector<uint16_t> other = std::vector<uint16_t>(kPixels);
    std::vector<uint16_t> dest = std::vector<uint16_t>(kPixels);

    Frames() {
        for (size_t i = 0; i < kPixels; ++i) {
            // Index products give scattered colours that are the same on every run, so the check
            // covers many different pairs.
            back[i] = uint16_t(i * 2654435761u >> 7);
            other[i] = uint16_t(i * 40503u + 12345u);
        }
    }
};

uint16_t Expected(uint16_t other, uint16_t back) {
    uint32_t out = 0;
    for (uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu}) {
        // Channels are mixed in place under their mask. Red at its highest gives 0xF800 * 256,
        // which fits 32 bits. The last mask drops the fraction that falls below the channel: a red
        // of 1 over 0 gives 2048 * 136 >> 8 = 1088, which masks to 0.
        out |= (((other & mask) * kWeight + (back & mask) * (256 - kWeight)) >> 8) & mask;
    }
    return uint16_t(out);
}

// dest is apart from both sources, so each call repeats the same work on the same input.
void Blend(Frames& f) {
    GSI_CrossFadeBlend(GSI_DisplayFormat::Rgb565, {f.dest.data(), kWidth}, {f.back.data(), kWidth},
                       {f.other.data(), kWidth}, kWidth, kHeight, kWeight);
}

void CrossFadeEngine(benchmark::State& state) {
    Frames frames;
    Blend(frames);
    // The whole frame is compared, once and before timing.
    for (size_t i = 0; i < kPixels; ++i) {
        if (frames.dest[i] != Expected(frames.other[i], frames.back[i])) {
            state.SkipWithError("engine result differs from the expected pixels");
            return;
        }
    }
    for (auto _ : state) {
        Blend(frames);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kPixels));
}

void CrossFadeMemcpy(benchmark::State& state) {
    Frames frames;
    for (auto _ : state) {
        std::memcpy(frames.dest.data(), frames.back.data(), kPixels * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kPixels));
}

} // namespace

BENCHMARK(CrossFadeEngine)->Name("crossfade/engine");
BENCHMARK_SIMD_PATHS(CrossFadeEngine, "crossfade");
BENCHMARK(CrossFadeMemcpy)->Name("crossfade/memcpy");
