// tykelet-data gas: what a GAS2 animation holds (header, sequences with their
// steps, frames, sounds), and its frames as RGBA pictures, read and decoded
// by the game's own code. A damaged file stops with the game's message.
#include "Commands.h"
#include "GSI/Animation.h"
#include "GSI/PixelFormat.h"
#include "PngFile.h"
#include "core/FatalError.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Standard output is flushed by hand because _Exit does not flush it; otherwise the lines printed
// before the damaged part could be lost.
[[noreturn]] void ReportFatal(const char* text) {
    std::fflush(stdout);
    std::fprintf(stderr, "tykelet-data: %s", text);
    std::_Exit(1);
}

// The hook is set before Load so that it is already in place for a fatal error there or in a later
// frame decode. Such an error ends the program; false is returned only when Load itself refuses
// the file.
bool LoadAnimation(const std::string& path, GSI_CAnimation& animation) {
    SetFatalErrorHook(ReportFatal);
    if (!animation.Load(path)) {
        std::fprintf(stderr, "tykelet-data: %s: not a GAS2 file\n", path.c_str());
        return false;
    }
    return true;
}

// Prints the frame number of each step on one line, with a dash where the step has no frame, then
// a line for each step that has sounds.
void PrintSteps(const GSI_Sequence& sequence) {
    const GSI_ExpandedScript& expanded = sequence.expanded;
    std::printf("    steps:");
    for (const uint16_t frame : expanded.steps) {
        frame == kGas2NoFrame ? std::printf(" -") : std::printf(" %u", unsigned(frame));
    }
    std::printf("\n");
    for (uint16_t step = 0; step < sequence.StepCount(); ++step) {
        // Collected first so that a step without sounds prints nothing. Entries of 3, GSI_kNoSound
        // and 7 come out as " 3 7".
        std::string sounds;
        for (const uint16_t sound : sequence.SoundsOf(step)) {
            if (sound != GSI_kNoSound) {
                sounds += " " + std::to_string(sound);
            }
        }
        if (!sounds.empty()) {
            std::printf("    sounds at step %u:%s\n", unsigned(step), sounds.c_str());
        }
    }
}

// Names which of the two alpha members are filled. When both are, Weights below uses the plane.
const char* AlphaKind(const CFrame& frame) {
    if (!frame.m_alphaPlane.empty()) {
        return frame.m_alphaStream.empty() ? "alpha plane" : "alpha plane and derived stream";
    }
    return frame.m_alphaStream.empty() ? "no alpha" : "alpha stream";
}

// Prints the header, sequences and sounds before decoding any frame, then loads the frames one by
// one, so a damaged frame costs only the lines from that frame on.
int Info(const std::string& path) {
    GSI_CAnimation animation;
    if (!LoadAnimation(path, animation)) {
        return 1;
    }
    const GSI_Gas2Header& header = animation.Header();
    std::printf("%s: GAS2, header %u bytes (%s), animation %u x %u\n", path.c_str(),
                header.headerLength,
                header.headerLength == kGas2HeaderMax ? "with palette" : "no palette",
                unsigned(header.width), unsigned(header.height));
    std::printf("frame data at %u, %u bytes; sound table at %u\n", header.frameDataOffset,
                header.frameDataSize, header.soundTableOffset);

    std::printf("sequences: %u\n", unsigned(animation.SequenceCount()));
    for (uint16_t i = 0; i < animation.SequenceCount(); ++i) {
        const GSI_Sequence& sequence = *animation.Sequence(i);
        std::printf("  %u \"%s\": script of %zu words, %u steps", unsigned(i), sequence.name.data(),
                    sequence.script.size(), unsigned(sequence.StepCount()));
        sequence.expanded.loops
            ? std::printf(", loops from step %u\n", unsigned(sequence.expanded.loopStart))
            : std::printf("\n");
        PrintSteps(sequence);
    }

    std::printf("sounds: %u\n", unsigned(animation.SoundCount()));
    for (uint16_t i = 0; i < animation.SoundCount(); ++i) {
        std::printf("  %u \"%s\"\n", unsigned(i), animation.SoundName(i).c_str());
    }

    std::printf("frames: %u\n", unsigned(animation.FrameCount()));
    for (uint16_t i = 0; i < animation.FrameCount(); ++i) {
        // The frame's number stands before a decode that stops the program.
        std::printf("  %u: ", unsigned(i));
        std::fflush(stdout);
        // Must come before the frame is dereferenced for AlphaKind below.
        animation.LoadFrames(i, 1);
        const GSI_FrameInfo& info = animation.FrameInfo(i);
        std::printf("format %u, %u x %u, offset A (%d, %d), B (%d, %d), %s, at +%u\n",
                    unsigned(info.format), unsigned(info.width), unsigned(info.height),
                    info.xOffsetA, info.yOffsetA, info.xOffsetB, info.yOffsetB,
                    AlphaKind(*animation.Frame(i)), animation.FrameOffset(i));
    }
    return 0;
}

// The weights a "SUTX" stream gives each pixel; runs past the frame are
// left out.
std::vector<uint8_t> StreamWeights(std::span<const uint8_t> stream, size_t width, size_t height) {
    // Starting from zero leaves pixels that the stream does not reach fully clear.
    std::vector<uint8_t> alpha(width * height, 0);
    size_t x = 0;
    size_t y = 0;
    // Reading starts after the first eight bytes. Then 'x' ends the stream, 'e' moves to the next
    // row, and any other opcode is followed by a run length. The bytes 'c' 3 'b' 2 128 64 'e' give
    // a row beginning 255 255 255 128 64, and the next run starts on the row below.
    for (size_t at = 8; at < stream.size();) {
        const uint8_t opcode = stream[at++];
        if (opcode == 'x') {
            break;
        }
        if (opcode == 'e') {
            ++y;
            x = 0;
            continue;
        }
        // A stream that breaks off after an opcode gives an empty run, and one that breaks off
        // inside a 'b' run gives weights of 0, so nothing is read past its end.
        const size_t count = at < stream.size() ? stream[at++] : 0;
        for (size_t i = 0; i < count; ++i, ++x) {
            uint8_t weight = opcode == 'c' ? 255 : 0;
            // Only 'b' has a byte for each pixel. 'c' makes the run opaque, and other run opcodes
            // leave it clear.
            if (opcode == 'b') {
                weight = at < stream.size() ? stream[at++] : 0;
            }
            // Pixels outside the frame are not stored, but x still advances and their weight bytes
            // are still consumed, so that the next opcode is read from the right place.
            if (x < width && y < height) {
                alpha[y * width + x] = weight;
            }
        }
    }
    return alpha;
}

// Without alpha data colour 0, the colour key, is the clear one.
std::vector<uint8_t> Weights(const CFrame& frame, const std::vector<uint16_t>& pixels, size_t width,
                             size_t height) {
    // The plane comes first, then the stream, then the colour key. Extract reads the result with
    // the same index as the pixels, so it needs one weight per pixel, row by row from the top.
    if (!frame.m_alphaPlane.empty()) {
        return frame.m_alphaPlane;
    }
    if (!frame.m_alphaStream.empty()) {
        return StreamWeights(frame.m_alphaStream, width, height);
    }
    std::vector<uint8_t> alpha(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        alpha[i] = pixels[i] == 0 ? 0 : 255;
    }
    return alpha;
}

// Copies the surface into a vector without gaps between rows, so that pixel x of row y stands at y
// * width + x. If the lock fails, the vector is empty.
std::vector<uint16_t> PixelsOf(platform::Surface& surface) {
    std::vector<uint16_t> pixels;
    platform::SurfaceLock lock;
    if (surface.Lock(lock) != platform::SurfaceResult::Ok) {
        return pixels;
    }
    for (int32_t y = 0; y < surface.Height(); ++y) {
        const uint16_t* row = lock.pixels + size_t(y) * size_t(lock.pitch / 2);
        pixels.insert(pixels.end(), row, row + surface.Width());
    }
    surface.Unlock();
    return pixels;
}

// Writes one numbered PNG per frame and a table of sizes and offsets. It stops at the first
// picture that cannot be written, and the earlier ones stay on disk.
int Extract(const std::string& path, const std::filesystem::path& dir) {
    GSI_CAnimation animation;
    if (!LoadAnimation(path, animation)) {
        return 1;
    }
    std::error_code error;
    // With an error_code this reports failure instead of throwing, so one test below covers both
    // the folder and the table. A folder that already exists is no error.
    std::filesystem::create_directories(dir, error);
    std::ofstream offsets(dir / "offsets.txt");
    if (error || !offsets) {
        std::fprintf(stderr, "tykelet-data: %s: cannot be written\n", dir.string().c_str());
        return 1;
    }
    offsets << "# frame width height xA yA xB yB\n";
    for (uint16_t i = 0; i < animation.FrameCount(); ++i) {
        animation.LoadFrames(i, 1);
        const GSI_FrameInfo& info = animation.FrameInfo(i);
        const CFrame& frame = *animation.Frame(i);
        const std::vector<uint16_t> pixels = PixelsOf(*frame.m_surface);
        const std::vector<uint8_t> alpha = Weights(frame, pixels, info.width, info.height);
        std::vector<uint8_t> rgba;
        rgba.reserve(pixels.size() * 4);
        for (size_t p = 0; p < pixels.size(); ++p) {
            // The 16-bit pixel is split by the global pixel format. The colour key was already
            // judged on the packed value in Weights, so unpacking does not affect which pixels are
            // clear.
            const GSI_Rgb8 colour = GSI_UnpackRgb8(g_GSIPixelFormat.format, pixels[p]);
            rgba.insert(rgba.end(), {colour.red, colour.green, colour.blue, alpha[p]});
        }
        const std::string png = (dir / (std::to_string(i) + ".png")).string();
        std::string problem;
        if (!WriteRgbaPng(png, info.width, info.height, rgba, problem)) {
            std::fprintf(stderr, "tykelet-data: %s: %s\n", png.c_str(), problem.c_str());
            return 1;
        }
        // Written only after the picture succeeded, so each row of the table has its PNG. The
        // order follows the heading line written above the loop.
        offsets << i << ' ' << info.width << ' ' << info.height << ' ' << info.xOffsetA << ' '
                << info.yOffsetA << ' ' << info.xOffsetB << ' ' << info.yOffsetB << '\n';
    }
    std::printf("%u frames written to %s\n", unsigned(animation.FrameCount()),
                dir.string().c_str());
    return 0;
}

} // namespace

// The action and the number of words must both fit, so "info" with a surplus word gets the usage
// message too.
int GasCommand(CommandArgs args) {
    if (args.size() == 2 && args[0] == "info") {
        return Info(std::string(args[1]));
    }
    if (args.size() == 3 && args[0] == "extract") {
        return Extract(std::string(args[1]), std::filesystem::path(args[2]));
    }
    return UsageError(kGasUsage);
}
