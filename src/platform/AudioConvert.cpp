#include "platform/AudioConvert.h"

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

} // namespace

bool IsPlayableFormat(const WaveFormat& format) {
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
    if (!stream || SDL_AudioStreamPut(stream.get(), data.data(), static_cast<int>(bytes)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        return {};
    }
    const int available = SDL_AudioStreamAvailable(stream.get());
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(mix.channels);
    out.resize(static_cast<size_t>(available) / sizeof(int16_t));
    const int got = SDL_AudioStreamGet(stream.get(), out.data(), available);
    out.resize(got < 0 ? 0 : static_cast<size_t>(got) / frameBytes * mix.channels);
    return out;
}

} // namespace platform
