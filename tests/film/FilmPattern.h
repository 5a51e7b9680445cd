// Test films whose pictures carry their own frame number and whose sound
// carries it as a level, so a test can tell which frame or stretch it got.
#pragma once

#include "FilmWriter.h"
#include "platform/FilmDecoder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace filmtest {

// 128 by 96: the top half shows the frame number in 8 black or white cells
// (most significant bit on the left), the bottom half four bars: white, red,
// green, blue.
constexpr int kWidth = 128;
constexpr int kHeight = 96;
constexpr int kFrames = 60;
constexpr int kSoundRate = 44100;

// The left channel plays this level during a frame, the right its negation.
constexpr int16_t SoundLevel(int frame) {
    return int16_t(1000 + 100 * frame);
}

filmwriter::FilmSpec PatternSpec(const char* container = "matroska");
// Answers what WriteFilm answered (empty on success).
std::string WritePatternFilm(const std::filesystem::path& path,
                             const filmwriter::FilmSpec& filmSpec = PatternSpec());

// A 16-bit picture with a guard band right of each row and below the last.
struct Picture {
    Picture(int width, int height, platform::FilmPixelFormat format);
    platform::FilmDestination Destination();
    // The pixel at a point given as fractions of the width and height.
    uint16_t At(double x, double y) const;
    bool GuardIntact() const;

    int width;
    int height;
    int pitchPixels;
    platform::FilmPixelFormat format;
    std::vector<uint16_t> pixels;
};

// The frame number shown, or -1 when a cell is neither black nor white.
int ReadFrameNumber(const Picture& picture);

struct Rgb {
    int r, g, b;
};
// The 8-bit colour of a 16-bit pixel in the picture's layout.
Rgb Expand(uint16_t pixel, platform::FilmPixelFormat format);

} // namespace filmtest
