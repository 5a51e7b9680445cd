// Fuzzes the WAVE reader: any bytes are opened as a sound file and their
// "data" chunk read as the game loads a sound, then read again in small pieces,
// which must give the same bytes; what the mixer takes plays on it for a while.
#include "FuzzSupport.h"
#include "platform/AudioMixer.h"
#include "sound/WaveFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kPiece = 61;
constexpr size_t kRenders = 4;
constexpr size_t kRenderFrames = 300;

std::vector<uint8_t> ReadInPieces(WaveFile& file, RiffChunk data) {
    std::vector<uint8_t> bytes;
    std::array<uint8_t, kPiece> piece{};
    uint32_t result = kWaveOk;
    while (data.size > 0 && result == kWaveOk) {
        uint32_t read = 0;
        result = WaveReadFile(file, piece, data, read);
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + read);
    }
    return bytes;
}

// Looping for inputs of odd length.
void Play(const platform::WaveFormat& format, std::span<const uint8_t> samples, bool looping) {
    static platform::AudioMixer mixer(platform::MixFormat{});
    const std::unique_ptr<platform::AudioBuffer> buffer = mixer.CreateBuffer(format, samples);
    if (!buffer) {
        return;
    }
    buffer->SetVolume(-600);
    buffer->Play(looping);
    std::vector<int16_t> out(kRenderFrames * size_t(mixer.Format().channels));
    for (size_t i = 0; i < kRenders; ++i) {
        mixer.Render(out);
        buffer->Position();
        buffer->TakeEndPassed();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchFile scratch(".wav");
    const std::string path = scratch.Write(fuzz::Input(data, size)).string();
    std::unique_ptr<WaveFile> file;
    std::unique_ptr<WaveFormatRecord> format;
    RiffChunk riff;
    if (WaveOpenFile(path, file, format, riff) != kWaveOk) {
        return 0;
    }
    RiffChunk chunk;
    if (WaveStartDataRead(*file, riff, chunk) == kWaveOk) {
        const RiffChunk start = chunk;
        std::vector<uint8_t> samples;
        WaveReadData(*file, chunk, samples);
        file->Seek(start.dataOffset);
        if (ReadInPieces(*file, start) != samples) {
            std::abort();
        }
        Play(format->format, samples, size % 2 != 0);
    }
    WaveCloseReadFile(file, format);
    return 0;
}
