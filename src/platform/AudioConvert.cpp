/*
 * Checks a PCM layout, then brings its samples to 16 bits at the mixer's channel count and rate.
 * ConvertToMix copies data that already matches; other data goes piece by piece through an
 * SDL_AudioStream, and Drain appends what comes out to the result. A refused layout and a failing
 * SDL call both give an empty vector, never part of a sound.
 */
#include "platform/AudioConvert.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include <SDL.h>

namespace platform {

namespace {

// The frequency range the game's sound hardware accepted for a buffer.
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 200000;
constexpr uint16_t kMaxChannels = 8;

struct SampleLayout {
    uint16_t bits;
    SDL_AudioFormat sdl;
};
constexpr SampleLayout kLayouts[] = {
    {8, AUDIO_U8},
    {16, AUDIO_S16LSB},
    {32, AUDIO_S32LSB},
};

const SampleLayout* LayoutOf(const WaveFormat& format) {
    for (const SampleLayout& layout : kLayouts) {
        if (layout.bits == format.bitsPerSample) {
            return &layout;
        }
    }
    return nullptr;
}

struct StreamDeleter {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

constexpr size_t kChunkBytes = 64 * 1024;
// Room for the frames a resampler's estimate may be short by.
constexpr size_t kSlackFrames = 256;

// Appends what the stream has converted so far.
bool Drain(SDL_AudioStream& stream, std::vector<int16_t>& out) {
    const int available = SDL_AudioStreamAvailable(&stream);
    if (available <= 0) {
        return true;
    }
    const size_t start = out.size();
    // Grown by what is available, then cut to what SDL handed over; on failure out is back at its
    // old length.
    out.resize(start + static_cast<size_t>(available) / sizeof(int16_t));
    const int got = SDL_AudioStreamGet(&stream, out.data() + start, available);
    out.resize(start + (got < 0 ? 0 : static_cast<size_t>(got) / sizeof(int16_t)));
    return got >= 0;
}

} // namespace

bool IsPlayableFormat(const WaveFormat& format) {
    // At least one channel of at least 8 bits makes blockAlign 1 or more, which the divisions by
    // it here and in MixSound rely on.
    return format.formatTag == kWaveFormatPcm && LayoutOf(format) != nullptr &&
           format.channels >= 1 && format.channels <= kMaxChannels &&
           format.blockAlign == format.channels * format.bitsPerSample / 8 &&
           format.samplesPerSec >= kMinFrequency && format.samplesPerSec <= kMaxFrequency;
}

std::vector<int16_t> ConvertToMix(const WaveFormat& format, std::span<const uint8_t> data,
                                  const MixFormat& mix) {
    if (!IsPlayableFormat(format)) {
        return {};
    }
    // Whole frames only: 10 bytes of 4-byte frames give 8.
    const size_t bytes = data.size() - data.size() % format.blockAlign;
    if (bytes == 0 || bytes > size_t{INT32_MAX}) {
        return {};
    }
    const int rate = static_cast<int>(format.samplesPerSec);
    const SampleLayout& layout = *LayoutOf(format);
    std::vector<int16_t> out;
    if (layout.sdl == AUDIO_S16LSB && format.channels == mix.channels && rate == mix.frequency &&
        SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        out.resize(bytes / sizeof(int16_t));
        std::memcpy(out.data(), data.data(), bytes);
        return out;
    }
    const std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
        SDL_NewAudioStream(layout.sdl, static_cast<Uint8>(format.channels), rate, AUDIO_S16SYS,
                           static_cast<Uint8>(mix.channels), mix.frequency));
    if (!stream) {
        return {};
    }
    // Fed a piece at a time and drained after each, so the stream never
    // holds a long piece of music converted at once beside the result.
    const size_t inFrames = bytes / format.blockAlign;
    // One second at 22050 Hz for a 44100 Hz stereo mix reserves (44100 + 256) * 2 = 88712 samples.
    out.reserve((inFrames * size_t(mix.frequency) / size_t(rate) + kSlackFrames) *
                size_t(mix.channels));
    // Rounded down to whole frames, so no piece splits one: 12-byte frames give 5461 * 12 = 65532
    // bytes.
    const size_t chunk = std::max<size_t>(kChunkBytes / format.blockAlign, 1) * format.blockAlign;
    for (size_t at = 0; at < bytes; at += chunk) {
        if (SDL_AudioStreamPut(stream.get(), data.data() + at,
                               static_cast<int>(std::min(chunk, bytes - at))) != 0 ||
            !Drain(*stream, out)) {
            return {};
        }
    }
    // The resampler may hold back the last samples until it is flushed, so without this the
    // sound's end would be missing.
    if (SDL_AudioStreamFlush(stream.get()) != 0 || !Drain(*stream, out)) {
        return {};
    }
    out.resize(out.size() / mix.channels * mix.channels);
    return out;
}

} // namespace platform
