// Fuzzes the film decoder: any bytes at a film's name are opened, decoded
// into a small odd-sized rectangle, sought in and read for sound.
#include "FuzzSupport.h"
#include "platform/FilmDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decoder opens films by path, so each input goes through one file.
    static const fuzz::ScratchFile file("-film.bik");
    platform::FilmDecoder decoder;
    if (decoder.Open(file.Write(fuzz::Input(data, size))) != platform::FilmResult::Ok) {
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
