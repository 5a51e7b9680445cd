// Writes the seed files of fuzz-gas2 into the folder given: every payload
// format with and without alpha, raw and packed, a file palette, and
// sequences of every block kind with frame sounds.
#include "Gas2Writer.h"
#include "SampleFrame.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr uint16_t kWidth = 12;
constexpr uint16_t kHeight = 7;

// Binary mode keeps the bytes as the writer laid them out. If the open failed, the write does
// nothing and the result is false.
bool Save(const std::filesystem::path& path, const Gas2Writer& writer) {
    const std::vector<uint8_t> bytes = writer.Write();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

void AddSequences(Gas2Writer& writer, uint16_t frames) {
    writer.AddSound("sfx\\seed.wav");
    writer.AddSound("VOX\\seed");
    // The frame numbers 0 to frames - 1, so {0, 1} for two frames.
    const std::vector<uint16_t> all = [&] {
        std::vector<uint16_t> indices;
        for (uint16_t i = 0; i < frames; ++i) {
            indices.push_back(i);
        }
        return indices;
    }();
    // One sequence runs through the four block kinds in turn, and the Repeat block also has a step
    // that shows no frame. Frame 0 is named outright, so the file needs at least one frame.
    const Gas2Block blocks[] = {
        {Gas2BlockKind::PlayOnce, all, 0, {{0, 0}}},
        {Gas2BlockKind::Repeat, {0, kGas2NoFrame}, 2, {{1, 1}, {1, 0}}},
        {Gas2BlockKind::PingPong, all, 3, {{0, 1}}},
        {Gas2BlockKind::Loop, {0}, 0, {}},
    };
    writer.AddSequence("DEFAULT", blocks);
    // No blocks at all, so the reader also meets a sequence without steps.
    writer.AddSequence("EMPTY", {});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seeds-gas2 DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const std::vector<uint16_t> pixels = MakeSampleFrame565(kWidth, kHeight, 7);
    std::vector<uint8_t> alpha(pixels.size());
    for (size_t i = 0; i < alpha.size(); ++i) {
        // Cycles through clear, opaque and in-between values. The last kind is cut to a byte: i =
        // 2 gives 74, and i = 8 gives 296 - 256 = 40.
        alpha[i] = uint8_t(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : i * 37);
    }
    // The picture's own pixels become the first palette entries, and resize fills the remaining
    // ones with 0.
    std::vector<uint16_t> palette(pixels.begin(), pixels.end());
    palette.resize(kGas2PaletteColours, 0);

    int written = 0;
    for (const uint16_t format : kGas2PayloadFormats) {
        for (const bool withAlpha : {false, true}) {
            for (const bool packed : {true, false}) {
                // Only formats 1 and 8 also get a raw file, so each of them yields four seeds and
                // any other format two.
                if (!packed && format != 1 && format != 8) {
                    continue;
                }
                Gas2Writer writer;
                writer.SetPalette(palette);
                Gas2Frame frame;
                frame.format = format;
                frame.width = kWidth;
                frame.height = kHeight;
                frame.pixels = pixels;
                frame.packed = packed;
                frame.palette = Gas2Palette::File;
                frame.offsets = {-2, 3, 4, -5};
                if (withAlpha) {
                    frame.alpha = alpha;
                }
                writer.AddFrame(frame);
                frame.palette = Gas2Palette::Local;
                frame.flags = kGas2FrameAltBlend;
                writer.AddFrame(frame);
                // The 2 must match the number of AddFrame calls above: a step showing a frame the
                // file lacks is fatal in GSI_CAnimation::Load.
                AddSequences(writer, 2);
                // All three loop variables go into the name, as in "format8-alpha-raw.gas", so no
                // seed overwrites another.
                const std::string name = "format" + std::to_string(format) +
                                         (withAlpha ? "-alpha" : "") + (packed ? "" : "-raw") +
                                         ".gas";
                if (!Save(dir / name, writer)) {
                    std::fprintf(stderr, "seeds-gas2: %s cannot be written\n", name.c_str());
                    return 1;
                }
                ++written;
            }
        }
    }
    std::printf("%d seeds in %s\n", written, dir.string().c_str());
    return 0;
}
