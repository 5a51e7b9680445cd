// Fuzzes the film decoder: any bytes at a film's name are opened, decoded
// into a small odd-sized rectangle, sought in and read for sound.
#include "platform/FilmDecoder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// The decoder opens films by path, so each input goes through one scratch file.
const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("tykelet-fuzz-film-" + std::to_string(std::random_device{}()) + ".bik");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream file(ScratchFile(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    platform::FilmDecoder decoder;
    if (decoder.Open(ScratchFile()) != platform::FilmResult::Ok) {
        return 0;
    }
    std::vector<uint16_t> pixels(37 * 29);
    const platform::FilmDestination destination{pixels.data(), 37 * 2, 37, 29,
                                                platform::FilmPixelFormat::Rgb555};
    std::vector<int16_t> sound(1024);
    for (int frame = 0; frame < 16 && decoder.DecodeFrame() == platform::FilmResult::Ok; ++frame) {
        decoder.CopyFrame(destination);
        decoder.ReadAudio(sound);
    }
    if (decoder.SeekToFrame(decoder.Info().frameCount / 2) == platform::FilmResult::Ok) {
        decoder.DecodeFrame();
        decoder.CopyFrame(destination);
    }
    return 0;
}
