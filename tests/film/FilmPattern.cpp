/*
 * Draws, encodes and reads back films that identify their own frames. PatternSpec supplies the
 * settings, and WritePatternFilm hands the writer two callbacks that turn a frame index into a
 * picture and a sound level. On the way back a test copies a decoded frame into a Picture, whose
 * guard pixels reveal writes outside the rectangle, and ReadFrameNumber samples the cells to
 * recover the index. Drawing and reading must agree on the cell count and the bit order.
 */
#include "FilmPattern.h"

#include <cmath>

namespace filmtest {

namespace {

constexpr int kBits = 8;
// Read as a pixel this has a green of 182 in 565 and 106 in 555, so an unwritten cell counts as
// neither black nor white.
constexpr uint16_t kGuard = 0xA5A5;
constexpr int kGuardPixels = 3;

struct Bar {
    uint8_t r, g, b;
};
constexpr Bar kBars[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

void DrawPattern(int index, filmwriter::FilmPicture& picture) {
    // The division rounds down: at 130 wide, eight cells of 16 leave the last two columns undrawn.
    const int cell = picture.width / kBits;
    for (int bit = 0; bit < kBits; ++bit) {
        const uint8_t level = (index >> (kBits - 1 - bit)) & 1 ? 255 : 0;
        picture.FillRect(bit * cell, 0, cell, picture.height / 2, level, level, level);
    }
    const int bar = picture.width / 4;
    for (int i = 0; i < 4; ++i) {
        picture.FillRect(i * bar, picture.height / 2, bar, picture.height / 2, kBars[i].r,
                         kBars[i].g, kBars[i].b);
    }
}

void MakeSound(int index, std::span<int16_t> samples) {
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        samples[i] = SoundLevel(index);
        samples[i + 1] = int16_t(-SoundLevel(index));
    }
}

} // namespace

filmwriter::FilmSpec PatternSpec(const char* container) {
    filmwriter::FilmSpec filmSpec;
    filmSpec.container = container;
    filmSpec.width = kWidth;
    filmSpec.height = kHeight;
    filmSpec.frameCount = kFrames;
    filmSpec.audioRate = kSoundRate;
    return filmSpec;
}

std::string WritePatternFilm(const std::filesystem::path& path,
                             const filmwriter::FilmSpec& filmSpec) {
    return filmwriter::WriteFilm(path, filmSpec, DrawPattern, MakeSound);
}

Picture::Picture(int w, int h, platform::FilmPixelFormat f)
    : width(w), height(h), pitchPixels(w + kGuardPixels), format(f),
      pixels(size_t(pitchPixels) * (h + 1), kGuard) {}

platform::FilmDestination Picture::Destination() {
    return {pixels.data(), pitchPixels * 2, width, height, format};
}

uint16_t Picture::At(double x, double y) const {
    // The minimum keeps a fraction of 1.0 on the last column.
    const int column = std::min(width - 1, int(x * width));
    const int row = std::min(height - 1, int(y * height));
    return pixels[size_t(row) * pitchPixels + column];
}

bool Picture::GuardIntact() const {
    for (int row = 0; row <= height; ++row) {
        // The row below the picture is all guard, so it is checked from column 0.
        for (int column = row < height ? width : 0; column < pitchPixels; ++column) {
            if (pixels[size_t(row) * pitchPixels + column] != kGuard) {
                return false;
            }
        }
    }
    return true;
}

int ReadFrameNumber(const Picture& picture) {
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const Rgb colour = Expand(picture.At((bit + 0.5) / kBits, 0.25), picture.format);
        // Lossy coding shifts the levels, so each end has a margin of 40.
        if (colour.g > 40 && colour.g < 215) {
            return -1;
        }
        number = number * 2 + (colour.g >= 215);
    }
    return number;
}

Rgb Expand(uint16_t pixel, platform::FilmPixelFormat format) {
    const bool is565 = format == platform::FilmPixelFormat::Rgb565;
    const int greenBits = is565 ? 6 : 5;
    const int r = (pixel >> (5 + greenBits)) & 31;
    const int g = (pixel >> 5) & ((1 << greenBits) - 1);
    const int b = pixel & 31;
    return {r * 255 / 31, g * 255 / ((1 << greenBits) - 1), b * 255 / 31};
}

} // namespace filmtest
