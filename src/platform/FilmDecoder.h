// The film decoder in place of the video libraries the game was written for:
// opens a film by its content, decodes its frames straight into a 16-bit
// rectangle, seeks to an exact frame and hands out its sound as 16-bit PCM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace platform {

enum class FilmResult {
    Ok,
    End,         // no frame after the last one
    NotFound,    // no such file
    CannotRead,  // the file exists but cannot be read
    NotAFilm,    // the content is no known container, or holds no video
    Damaged,     // the container or a stream cannot be decoded
    Unsupported, // no decoder for the video codec, or no usable frame rate
    BadArgument, // a frame number or destination out of range
    NotOpen,
};

// A short English text for messages and the data tool.
const char* FilmResultText(FilmResult result);

enum class FilmPixelFormat { Rgb565, Rgb555 };

// Where a frame goes: 16-bit pixels, rows pitch bytes apart. The frame is
// scaled to width by height.
struct FilmDestination {
    void* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    FilmPixelFormat format = FilmPixelFormat::Rgb565;
};

struct FilmRate {
    int num = 0;
    int den = 1;
    double PerSecond() const { return den ? double(num) / den : 0.0; }
};

struct FilmInfo {
    std::string container;  // the demuxer's name, e.g. "matroska,webm" or "bink"
    std::string videoCodec; // e.g. "mpeg4" or "binkvideo"
    int width = 0;
    int height = 0;
    int frameCount = 0; // exact: from the stream when it says, else counted
    FilmRate frameRate;
    std::string audioCodec; // empty when the film has no sound
    int audioRate = 0;      // the stream's own rate and channels
    int audioChannels = 0;
};

struct FilmOpenOptions {
    bool audio = true; // false: the sound is neither decoded nor queued
    int audioRate = 22050;
    int audioChannels = 2;
};

// One open film. Frames are numbered from 0 in display order; the first
// frame is 0 and the last is Info().frameCount - 1. Not thread-safe: one
// thread opens, decodes and closes it.
class FilmDecoder {
public:
    FilmDecoder();
    ~FilmDecoder();
    FilmDecoder(const FilmDecoder&) = delete;
    FilmDecoder& operator=(const FilmDecoder&) = delete;

    // Closes any open film first. The format is found from the content alone.
    FilmResult Open(const std::filesystem::path& path, const FilmOpenOptions& options = {});
    void Close();
    bool IsOpen() const;
    const FilmInfo& Info() const;

    // Decodes the next frame and holds it for CopyFrame. End after the last.
    FilmResult DecodeFrame();
    // The number of the frame held: the one DecodeFrame last gave, or the
    // target of a seek; -1 before the first.
    int FrameIndex() const;
    // Converts the held frame into the destination.
    FilmResult CopyFrame(const FilmDestination& destination);
    // Makes the next DecodeFrame give exactly this frame, decoding forward
    // from the key frame before it. The sound restarts at the same time.
    FilmResult SeekToFrame(int index);

    // True when the film's sound is being decoded (it has some and the
    // options asked for it).
    bool HasAudio() const;
    int AudioChannels() const;
    // Copies interleaved 16-bit samples at the rate and channels the options
    // asked for, reading ahead of the pictures as needed, and answers how many
    // sample frames (one sample per channel) were written; 0 at the end of
    // the sound. Sound that is never read is kept until the film closes.
    size_t ReadAudio(std::span<int16_t> samples);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace platform
