// Writes short films with FFmpeg's own encoders: MPEG-4 Part 2 pictures and
// 16-bit PCM sound, in Matroska unless asked otherwise. Used by the tests, the benchmarks and the
// free data set; the output is the same byte for byte for the same input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace filmwriter {

// One picture in 8-bit RGB, rows packed, top row first.
struct FilmPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    void FillRect(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b);
};

struct FilmSpec {
    const char* container = "matroska"; // or any FFmpeg muxer that takes MPEG-4 and PCM ("mov")
    int width = 640;
    int height = 480;
    int frameCount = 25;
    int framesPerSecond = 25;
    int keyFrameInterval = 25; // frames 0, interval, 2 * interval, ... are key frames
    int audioRate = 0;         // 0: no sound track
    int audioChannels = 2;
};

// Draws picture index (from 0) into a picture of the film's size, which it
// keeps: a picture of another size ends the film with an error.
using DrawPicture = std::function<void(int index, FilmPicture& picture)>;
// Fills the sound that plays during picture index: interleaved samples, as
// many sample frames as fit the picture's share of the sound rate.
using MakeSound = std::function<void(int index, std::span<int16_t> samples)>;

// Answers an empty text on success, else what went wrong.
std::string WriteFilm(const std::filesystem::path& path, const FilmSpec& filmSpec,
                      const DrawPicture& draw, const MakeSound& sound = {});

} // namespace filmwriter
