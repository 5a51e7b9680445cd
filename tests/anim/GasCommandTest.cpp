// tykelet-data gas info and extract, run as a person runs them: what the
// report says of each part, the pictures and offsets written, and a damaged
// file stopping with the game's message.
#include "GSI/PngImage.h"
#include "GasFixture.h"
#include "core/ByteOrder.h"
#include "support/PngFixture.h"
#include "support/Process.h"

#include <gtest/gtest.h>

namespace {

// Frame 0 has alpha and no offsets; frame 1 has four different offsets and no alpha, so the two
// cannot be mixed up in a report. The sequence shows frame 1, then nothing, then loops on frame 0.
// Expected values in the tests below follow from this file.
std::string WriteSample(const test::TempDir& dir) {
    Gas2Writer writer;
    writer.AddFrame(test::SmallFrame(11, true));
    Gas2Frame second = test::SmallFrame(5, false);
    second.offsets = {1, -2, 3, -4};
    writer.AddFrame(second);
    writer.AddSound("sfx\\ding.wav");
    const Gas2Block blocks[] = {{Gas2BlockKind::PlayOnce, {1, kGas2NoFrame}, 0, {{0, 0}}},
                                {Gas2BlockKind::Loop, {0}, 0, {}}};
    writer.AddSequence("DEFAULT", blocks);
    return test::WriteGas(dir, writer);
}

TEST(GasCommand, InfoReportsEveryPart) {
    test::TempDir dir;
    const std::string path = WriteSample(dir);
    const test::ProcessResult run = test::RunProcess({TYKELET_DATA_PATH, "gas", "info", path});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each piece is looked for anywhere in the output, so their order is not checked. The step
    // without a frame prints as "-". The last piece stops before the offset of frame 1, which
    // depends on how small frame 0 was packed.
    for (const char* line : {
             "GAS2, header 48 bytes (no palette), animation 640 x 480\n",
             "sequences: 1\n  0 \"DEFAULT\": script of 13 words, 3 steps, loops from step 2\n    "
             "steps: 1 - 0\n"
             "    sounds at step 0: 0\n",
             "sounds: 1\n  0 \"sfx\\ding\"\n",
             "frames: 2\n  0: format 11, 4 x 3, offset A (0, 0), B (0, 0), alpha plane and "
             "derived stream, at +0\n",
             "  1: format 5, 4 x 3, offset A (1, -2), B (3, -4), no alpha, at +",
         }) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\nin\n" << run.out;
    }
}

TEST(GasCommand, ExtractWritesEveryFrameAsRgba) {
    test::TempDir dir;
    const std::string path = WriteSample(dir);
    // The folder does not exist yet; the command has to make it.
    const auto out = dir / "frames";
    const test::ProcessResult run =
        test::RunProcess({TYKELET_DATA_PATH, "gas", "extract", path, out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // One row per frame under the heading. Frame 1 shows that the four offsets keep the order in
    // which they were written.
    EXPECT_EQ(test::ReadFileBytes(out / "offsets.txt"),
              "# frame width height xA yA xB yB\n0 4 3 0 0 0 0\n1 4 3 1 -2 3 -4\n");

    for (const int frame : {0, 1}) {
        SCOPED_TRACE(frame);
        const std::string png = test::ReadFileBytes(out / (std::to_string(frame) + ".png"));
        PngPicture<uint32_t> picture;
        ASSERT_TRUE(ReadPngImage(test::AsBytes(png), picture));
        // Has to hold before the loop, which uses the picture's own size to index the expected
        // pixels and alpha.
        ASSERT_EQ(picture.pixels.size(), test::kFramePixels.size());
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            const uint16_t colour = test::kFramePixels[i];
            // Colours are unpacked as 565, the layout of the sample's pixels, so the PNG does not
            // depend on any display.
            const GSI_Rgb8 rgb = GSI_UnpackRgb8(GSI_DisplayFormat::Rgb565, colour);
            // Frame 0 carries alpha; frame 1 is clear only where colour 0 is.
            const uint32_t alpha = frame == 0 ? test::kFrameAlpha[i] : colour == 0 ? 0 : 255;
            // Alpha sits in the top byte, then red, green and blue.
            EXPECT_EQ(picture.pixels[i],
                      alpha << 24 | uint32_t(rgb.red) << 16 | uint32_t(rgb.green) << 8 | rgb.blue)
                << i;
        }
    }
}

TEST(GasCommand, DamagedFilesStopWithTheGamesMessage) {
    test::TempDir dir;
    std::string text = test::ReadFileBytes(WriteSample(dir));
    // The frame data starts with frame 0, so this is the first byte of its magic. The header and
    // tables stay whole, and the file still loads.
    const size_t frames = LoadLe32(reinterpret_cast<const uint8_t*>(&text[kGas2FrameDataAt]));
    text[frames] = 'X';
    const std::string damaged = dir.Write("damaged.gas", text).string();
    const test::ProcessResult run = test::RunProcess({TYKELET_DATA_PATH, "gas", "info", damaged});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tykelet-data: Invalid ID in load header\n" + damaged + "\n");
    // The report up to the frame count is already out when the bad frame header is met, so a
    // failed run still leaves partial output.
    EXPECT_NE(run.out.find("frames: 2\n"), std::string::npos) << run.out;

    const std::string plain = dir.Write("plain.gas", "hello").string();
    const test::ProcessResult notGas = test::RunProcess({TYKELET_DATA_PATH, "gas", "info", plain});
    EXPECT_EQ(notGas.status, 1);
    // Load refuses a file without the signature quietly, so here the command has to supply the
    // message itself. It still exits with status 1.
    EXPECT_EQ(notGas.err, "tykelet-data: " + plain + ": not a GAS2 file\n");
}

} // namespace
