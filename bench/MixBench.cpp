// Mixing the game's full load (32 effects, 4 music streams and a speech) at
// the device rate, beside copying as many streams as the anchor. Items are
// frames mixed; "realtime" is seconds of sound mixed per second.
#include "platform/AudioMixer.h"

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr platform::MixFormat kDevice{22050, 2};
constexpr int kStreams = 32 + 4 + 1;
constexpr size_t kBlockFrames = 512;
// Two seconds each, so the loops wrap now and then as in play.
constexpr size_t kSoundFrames = 2 * 22050;

std::vector<uint8_t> Noise(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(kSoundFrames * 4);
    for (uint8_t& byte : bytes) {
        byte = static_cast<uint8_t>(random());
    }
    return bytes;
}

void Count(benchmark::State& state) {
    const auto frames = static_cast<double>(state.iterations() * kBlockFrames);
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    state.counters["realtime"] =
        benchmark::Counter(frames / kDevice.frequency, benchmark::Counter::kIsRate);
}

void MixEngine(benchmark::State& state) {
    platform::AudioMixer mixer(kDevice);
    const platform::WaveFormat format{1, 2, 22050, 88200, 4, 16};
    std::vector<std::unique_ptr<platform::AudioBuffer>> buffers;
    for (int i = 0; i < kStreams; ++i) {
        buffers.push_back(mixer.CreateBuffer(format, Noise(static_cast<unsigned>(i))));
        buffers.back()->SetVolume(-300 * (i % 8));
        buffers.back()->Play(true);
    }
    std::vector<int16_t> out(kBlockFrames * 2);
    for (auto _ : state) {
        mixer.Render(out);
        benchmark::DoNotOptimize(out.data());
    }
    Count(state);
}

void MixMemcpy(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> sources;
    for (int i = 0; i < kStreams; ++i) {
        sources.push_back(Noise(static_cast<unsigned>(i)));
    }
    std::vector<uint8_t> out(kBlockFrames * 4);
    size_t position = 0;
    for (auto _ : state) {
        for (const std::vector<uint8_t>& source : sources) {
            std::memcpy(out.data(), source.data() + position * 4, out.size());
            benchmark::ClobberMemory();
        }
        position = (position + kBlockFrames) % (kSoundFrames - kBlockFrames);
    }
    Count(state);
}

} // namespace

BENCHMARK(MixEngine)->Name("mix/engine");
BENCHMARK(MixMemcpy)->Name("mix/memcpy");
