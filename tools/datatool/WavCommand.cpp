// tykelet-data wav info FILE: what the game's wave reader sees in a file;
// wav play FILE: hear it through the game's mixer.
#include "Commands.h"
#include "platform/AudioDevice.h"
#include "sound/WaveFile.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

struct ResultName {
    uint32_t code;
    const char* text;
};
constexpr ResultName kResults[] = {
    {kWaveNoMemory, "out of memory"},  {kWaveCannotOpen, "cannot open"},
    {kWaveNotWave, "not a WAVE file"}, {kWaveCannotRead, "cannot read"},
    {kWaveCorrupt, "data ends early"},
};

const char* ResultText(uint32_t code) {
    for (const ResultName& result : kResults) {
        if (result.code == code) {
            return result.text;
        }
    }
    // A code outside the table can still be told apart, as Fail prints its number in hexadecimal
    // beside this text.
    return "unknown error";
}

int Fail(const std::string& path, uint32_t code) {
    std::fprintf(stderr, "%s: %s (0x%04X)\n", path.c_str(), ResultText(code), code);
    return 1;
}

// What is kept of a file once it is closed. declaredBytes is the size the data chunk claims, bytes
// is what was read, and readResult tells how that read ended, so a file that ends early can still
// be described or played.
struct LoadedWave {
    WaveFormatRecord format;
    uint32_t declaredBytes = 0;
    uint32_t readResult = kWaveOk;
    std::vector<uint8_t> bytes;
};

// The format and all the data the file holds; the reader's code on failure.
uint32_t Load(const std::string& path, LoadedWave& wave) {
    std::unique_ptr<WaveFile> file;
    std::unique_ptr<WaveFormatRecord> format;
    RiffChunk riff;
    if (const uint32_t result = WaveOpenFile(path, file, format, riff); result != kWaveOk) {
        return result;
    }
    RiffChunk data;
    const uint32_t result = WaveStartDataRead(*file, riff, data);
    if (result == kWaveOk) {
        // The format is copied out because the pointer that owns it is handed to WaveCloseReadFile
        // below.
        wave.format = *format;
        wave.declaredBytes = data.size;
        // This code is stored in the wave and not returned: trouble while reading the data does
        // not make Load fail.
        wave.readResult = WaveReadData(*file, data, wave.bytes);
    }
    // Runs whether or not the data chunk could be started, since the file is open by now in both
    // cases.
    WaveCloseReadFile(file, format);
    return result;
}

int Info(const std::string& path, const LoadedWave& wave) {
    const platform::WaveFormat& format = wave.format.format;
    std::printf("file: %s\n", path.c_str());
    std::printf("format tag: %u%s\n", format.formatTag,
                format.formatTag == platform::kWaveFormatPcm ? " (PCM)" : "");
    std::printf("channels: %u\n", format.channels);
    std::printf("samples per second: %u\n", format.samplesPerSec);
    std::printf("bits per sample: %u\n", format.bitsPerSample);
    std::printf("block alignment: %u\n", format.blockAlign);
    std::printf("average bytes per second: %u\n", format.avgBytesPerSec);
    std::printf("extra format bytes: %zu\n", wave.format.extra.size());
    std::printf("data bytes: %u", wave.declaredBytes);
    // A chunk that declares 1000 bytes of which 600 were read prints "data bytes: 1000 (the file
    // holds 600)".
    if (wave.readResult != kWaveOk) {
        std::printf(" (the file holds %zu)", wave.bytes.size());
    }
    std::printf("\n");
    // The length comes from the bytes held, not the bytes declared: 88200 bytes at 44100 a second
    // give 2.000 s. The line is left out for a rate of 0, which cannot be divided by.
    if (format.avgBytesPerSec != 0) {
        std::printf("duration: %.3f s\n", double(wave.bytes.size()) / format.avgBytesPerSec);
    }
    std::printf("playable: %s\n", platform::IsPlayableFormat(format) ? "yes" : "no");
    return 0;
}

// Blocks until the buffer reports that its end has passed. The device is declared before the
// buffer, so it is destroyed after it.
int Play(const std::string& path, const LoadedWave& wave) {
    platform::AudioOpenError error = platform::AudioOpenError::None;
    const std::unique_ptr<platform::AudioDevice> device =
        platform::AudioDevice::Open(platform::MixFormat{}, error);
    if (!device) {
        std::fprintf(stderr, "%s: no sound device\n", path.c_str());
        return 1;
    }
    const std::unique_ptr<platform::AudioBuffer> buffer =
        device->Mixer().CreateBuffer(wave.format.format, wave.bytes);
    if (!buffer) {
        std::fprintf(stderr, "%s: the mixer cannot play this format\n", path.c_str());
        return 1;
    }
    buffer->Play(false);
    while (!buffer->TakeEndPassed()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        device->CheckLost();
    }
    return 0;
}

// Both actions take a wave that is already loaded, so WavCommand loads it and reports a failure in
// one place for whichever row matches.
struct Action {
    std::string_view name;
    int (*run)(const std::string& path, const LoadedWave& wave);
};
constexpr Action kActions[] = {{"info", Info}, {"play", Play}};

} // namespace

int WavCommand(CommandArgs args) {
    if (args.size() != 2) {
        return UsageError(kWavUsage);
    }
    // The name is matched before the file is opened, so an unknown action gets the usage text
    // whatever the path.
    for (const Action& action : kActions) {
        if (action.name == args[0]) {
            const std::string path(args[1]);
            LoadedWave wave;
            if (const uint32_t result = Load(path, wave); result != kWaveOk) {
                return Fail(path, result);
            }
            return action.run(path, wave);
        }
    }
    return UsageError(kWavUsage);
}
