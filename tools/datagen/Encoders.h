// Byte-exact encoders for the picture and sound files of the data set: PNG
// (8-bit RGB, RGBA and palette), 24-bit BMP and 16-bit PCM WAVE. The same
// input always gives the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace datagen {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// Pixels as packed RGB triples, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Pixels as packed RGBA quadruples (straight alpha), top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// One palette index per pixel, top row first.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> index;
    std::array<Rgb, 256> palette{};
};

std::vector<uint8_t> EncodePngRgb(const RgbImage& image);
std::vector<uint8_t> EncodePngRgba(const RgbaImage& image);
// Always writes the full 256-entry palette and no transparency.
std::vector<uint8_t> EncodePngIndexed(const IndexedImage& image);
// Uncompressed bottom-up 24-bit BMP.
std::vector<uint8_t> EncodeBmp(const RgbImage& image);

constexpr int kSoundRate = 22050;
// RIFF WAVE with a 16-byte PCM "fmt " chunk, mono.
std::vector<uint8_t> EncodeWave(std::span<const int16_t> samples, int rate = kSoundRate);

} // namespace datagen
