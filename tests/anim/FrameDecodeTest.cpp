// Frame decoding: every payload format through our writer and back on a 565
// and a 555 display, the palettes of the paletted formats, alpha data, and
// blocks that do not unpack.
#include "GSI/Animation.h"
#include "GSI/Blitters.h"
#include "GSI/Sutx.h"
#include "GasFixture.h"
#include "RncPacker.h"
#include "core/ByteOrder.h"
#include "platform/Trace.h"
#include "support/SurfaceSupport.h"

#include <algorithm>
#include <array>
#include <functional>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// One way of storing a frame. Formats 1 and 8 appear twice in the table below, packed and raw, and
// the rest only packed.
struct FormatCase {
    uint16_t format;
    bool packed; // formats 1 and 8 only
};

constexpr FormatCase kFormatCases[] = {{1, true},  {1, false}, {5, true},  {8, true}, {8, false},
                                       {11, true}, {12, true}, {13, true}, {15, true}};

// Top bits of each channel, as 32-bit pixels reach a 555 display.
uint16_t TopBits555(uint16_t colour) {
    // Red moves down one bit, green loses the lowest of its six bits and blue stays. For example
    // 0xFFFF becomes 0x7FFF, and pure green 0x07E0 becomes 0x03E0.
    return uint16_t((colour >> 11) << 10 | ((colour >> 6) & 0x1F) << 5 | (colour & 0x1F));
}

// Reads the global pixel format, so call it while the test's display format is set. With an empty
// conversion table format 1 takes the same path as the others; with a table its pixels are cut to
// their top bits instead of being looked up.
std::vector<uint16_t> ExpectedPixels(uint16_t format) {
    std::vector<uint16_t> expected = test::kFramePixels;
    for (uint16_t& colour : expected) {
        colour = format == 1 && !g_GSIPixelFormat.table.empty()
                     ? TopBits555(colour)
                     : g_GSIPixelFormat.FromRgb565(colour);
    }
    return expected;
}

class FrameRoundTrip : public ::testing::TestWithParam<GSI_DisplayFormat> {
protected:
    // A member, so the display format is in force before the test body starts and until it has
    // ended. Both decoding and the expected colours depend on it.
    test::DisplayFormatScope m_display{GetParam()};
};

TEST_P(FrameRoundTrip, EveryFormatDecodesWhatWasWritten) {
    // Nine ways of storing a frame, each with and without alpha, make 18 round trips per display
    // format.
    for (const FormatCase& c : kFormatCases) {
        for (const bool withAlpha : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format " << c.format << (c.packed ? "" : " raw")
                                            << (withAlpha ? " with alpha" : ""));
            test::TempDir dir;
            Gas2Writer writer;
            Gas2Frame frame = test::SmallFrame(c.format, withAlpha);
            frame.packed = c.packed;
            // Four different values of mixed sign, so that a swapped pair or an offset read as
            // unsigned would show.
            frame.offsets = {-3, 4, 10, -20};
            frame.flags = kGas2FrameAltBlend;
            ASSERT_TRUE(writer.AddFrame(frame)) << writer.Error();
            GSI_CAnimation animation;
            ASSERT_TRUE(animation.Load(test::WriteGas(dir, writer)));
            ASSERT_TRUE(animation.LoadFrames(0, 1));

            const CFrame& decoded = *animation.Frame(0);
            EXPECT_EQ(test::ReadPixels(*decoded.m_surface), ExpectedPixels(c.format));
            // Colour 0 is the transparent key in every format, also in frames that carry alpha.
            EXPECT_EQ(decoded.m_surface->ColourKey(), std::optional<uint16_t>(0));
            // Where the surface lives depends on alpha alone, not on the format: frames with alpha
            // go to system memory, the others to video memory.
            EXPECT_EQ(decoded.m_surface->Memory(),
                      withAlpha ? platform::SurfaceMemory::System : platform::SurfaceMemory::Video);
            // The file's kGas2FrameAltBlend comes back as GSI_kFramePremultiplied. The two are
            // separate sets of flags, so a file flag must not be tested against m_flags directly.
            EXPECT_EQ(decoded.m_flags, GSI_kFramePremultiplied);

            // Format 1 always fills a plane (opaque without alpha); 8 and 11
            // carry one with alpha. Every frame with alpha has a stream.
            const bool plane = c.format == 1 || (withAlpha && (c.format == 8 || c.format == 11));
            const Bytes opaque(test::kFrameAlpha.size(), 255);
            EXPECT_EQ(decoded.m_alphaPlane, !plane      ? Bytes{}
                                            : withAlpha ? test::kFrameAlpha
                                                        : opaque);
            // The stream has to match the encoder byte for byte, also in formats 1, 8 and 11,
            // where the alpha arrives as a plane and the stream is made from it.
            EXPECT_EQ(decoded.m_alphaStream,
                      withAlpha ? EncodeSutx(test::kFrameAlpha, 4, 3) : Bytes{});

            const GSI_FrameInfo& info = animation.FrameInfo(0);
            EXPECT_EQ(info.format, c.format);
            EXPECT_EQ(info.alpha, withAlpha);
            EXPECT_EQ(std::tie(info.width, info.height), std::make_tuple(uint16_t(4), uint16_t(3)));
            EXPECT_EQ(std::tie(info.xOffsetA, info.yOffsetA, info.xOffsetB, info.yOffsetB),
                      std::make_tuple(int16_t(-3), int16_t(4), int16_t(10), int16_t(-20)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Display, FrameRoundTrip,
                         testing::Values(GSI_DisplayFormat::Rgb565, GSI_DisplayFormat::Rgb555),
                         [](const auto& param) {
                             return param.param == GSI_DisplayFormat::Rgb565 ? "Rgb565" : "Rgb555";
                         });

// The file palette holds every colour of the frame at index 16 + i.
std::vector<uint16_t> SpreadPalette() {
    // The filler 0x0001 takes every entry except 16 to 27, which hold the frame's twelve pixels in
    // order.
    std::vector<uint16_t> palette(kGas2PaletteColours, 0x0001);
    std::copy(test::kFramePixels.begin(), test::kFramePixels.end(), palette.begin() + 16);
    return palette;
}

// A paletted frame with the file palette or its own 256 colours, decoded
// after the file palette's entry for pixel 1 (white) became another colour.
std::vector<uint16_t> DecodeWithChangedFilePalette(Gas2Palette source) {
    test::TempDir dir;
    Gas2Writer writer;
    EXPECT_TRUE(writer.SetPalette(SpreadPalette()));
    Gas2Frame frame = test::SmallFrame(13, false);
    frame.palette = source;
    EXPECT_TRUE(writer.AddFrame(frame)) << writer.Error();
    Bytes bytes = writer.Write();
    // Entry 17 is 16 + 1, the colour of pixel 1, at two bytes an entry. It is changed after
    // writing, when the frame's indices are already fixed, so only a frame that reads the file
    // palette while decoding can show the new colour.
    StoreLe16(&bytes[kGas2PaletteAt + 2 * 17], 0x4321);
    GSI_CAnimation animation;
    EXPECT_TRUE(animation.Load(test::WriteBytes(dir, bytes)));
    animation.LoadFrames(0, 1);
    return test::ReadPixels(*animation.Frame(0)->m_surface);
}

TEST(FrameDecode, CountByteOneUsesTheFilePaletteAndZeroCarries256Colours) {
    std::vector<uint16_t> fromFile = test::kFramePixels;
    // Only pixel 1 refers to the changed entry, so the other eleven must stay as written. The
    // frame with its own 256 colours must not change at all.
    fromFile[1] = 0x4321;
    EXPECT_EQ(DecodeWithChangedFilePalette(Gas2Palette::File), fromFile);
    EXPECT_EQ(DecodeWithChangedFilePalette(Gas2Palette::Local256), test::kFramePixels);
}

TEST(FrameDecode, FilePaletteTurnsIntoTheDisplayFormat) {
    test::DisplayFormatScope display;
    test::TempDir dir;
    Gas2Writer writer = test::WriterWithFrames(1);
    std::vector<uint16_t> palette(kGas2PaletteColours, 0);
    palette[3] = 0xFFFF;
    ASSERT_TRUE(writer.SetPalette(palette));
    GSI_CAnimation animation;
    ASSERT_TRUE(animation.Load(test::WriteGas(dir, writer)));
    // White, 0xFFFF in the file, reads as 0x7FFF on a 555 display. No frame has been decoded, so
    // the conversion is part of Load.
    EXPECT_EQ(animation.Palette()[3], 0x7FFF);
}

TEST(FrameDecode, LocalPaletteIndicesPastItsEndDrawColourZero) {
    // Two local colours, then indices 0, 1 and 2 of a 3 x 1 frame.
    const Bytes unpacked{2, 0x00, 0xF8, 0xE0, 0x07, 0, 1, 2};
    test::TempDir dir;
    Gas2Writer writer;
    // This frame is only there for its valid header and tables. Its payload is cut off below and
    // replaced by the hand-made block.
    ASSERT_TRUE(writer.AddFrame(test::SmallFrame(13, false)));
    Bytes bytes = writer.Write();
    const size_t start = LoadLe32(&bytes[kGas2FrameDataAt]);
    bytes.resize(start + kGas2FrameHeaderSize);
    // The size has to match the three indices, or the frame would be refused for holding too
    // little data before the palette matters.
    StoreLe16(&bytes[start + kGas2FrameWidthAt], 3);
    StoreLe16(&bytes[start + kGas2FrameHeightAt], 1);
    const Bytes block = PackM2(unpacked);
    bytes.insert(bytes.end(), block.begin(), block.end());
    GSI_CAnimation animation;
    ASSERT_TRUE(animation.Load(test::WriteBytes(dir, bytes)));
    animation.LoadFrames(0, 1);
    // Index 2 gives colour 0 instead of reading the index bytes that follow the palette as a
    // colour.
    EXPECT_EQ(test::ReadPixels(*animation.Frame(0)->m_surface),
              (std::vector<uint16_t>{0xF800, 0x07E0, 0x0000}));
}

// Each RNC block of each format, damaged two ways.
TEST(FrameDecode, AnyBlockThatDoesNotUnpackIsFatal) {
    const std::function<void(Bytes&, size_t)> damages[] = {
        [](Bytes& b, size_t block) { b[block] = 'X'; },       // signature
        [](Bytes& b, size_t block) { b.resize(block + 24); }, // stream cut short
        [](Bytes& b, size_t block) { b[block + 4] = 0x7F; },  // unpacks past the buffer
    };
    // Blocks count from 0 within the payload of the frame. Format 11 with alpha has two, and each
    // is damaged in turn, so a failure in the second is not missed after the first has unpacked.
    const struct {
        uint16_t format;
        bool alpha;
        int block; // which block of the payload
    } cases[] = {{1, false, 0},  {5, true, 0},   {8, true, 0},  {11, true, 0}, {11, true, 1},
                 {11, false, 0}, {12, false, 0}, {13, true, 0}, {15, false, 0}};
    for (const auto& c : cases) {
        for (size_t d = 0; d < std::size(damages); ++d) {
            SCOPED_TRACE(testing::Message()
                         << "format " << c.format << " block " << c.block << " damage " << d);
            test::TempDir dir;
            Gas2Writer writer;
            ASSERT_TRUE(writer.AddFrame(test::SmallFrame(c.format, c.alpha)));
            Bytes bytes = writer.Write();
            const Bytes signature{'R', 'N', 'C', 2};
            // The search starts at the frame data, so bytes in the header or tables cannot be
            // taken for a block.
            auto at = bytes.begin() + LoadLe32(&bytes[kGas2FrameDataAt]);
            for (int i = 0; i <= c.block; ++i) {
                // Later rounds start one byte further on; otherwise the search would find the same
                // signature again and never reach the second block.
                at = std::search(i == 0 ? at : at + 1, bytes.end(), signature.begin(),
                                 signature.end());
                // Stops the test when the format has fewer blocks than the case claims, before a
                // damage function writes at the end of the vector.
                ASSERT_NE(at, bytes.end());
            }
            // The block is passed as a position, not an iterator, because cutting the file short
            // may leave iterators invalid.
            damages[d](bytes, size_t(at - bytes.begin()));
            GSI_CAnimation animation;
            const std::string path = test::WriteBytes(dir, bytes);
            ASSERT_TRUE(animation.Load(path));
            const auto fatal = test::CatchFatal([&] { animation.LoadFrames(0, 1); });
            EXPECT_EQ(fatal.text, "UnpackM2 Failed\n" + path + "\n");
        }
    }
}

TEST(FrameDecode, AFrameThatCouldPassTheBudgetIsRefusedBeforeItsMemoryIsTaken) {
    // What a 4 x 3 frame may take: its pixels, and with alpha the longest
    // stream it can need (8 + 3 x 13 + 1 bytes).
    const struct {
        uint16_t format;
        bool alpha;
        // 4 x 3 pixels of 2 bytes make 24. Format 8 with alpha adds a plane of one byte per pixel,
        // 12 more, to the 48 of the longest stream, which gives 84.
        size_t most;
    } cases[] = {{5, false, 24}, {12, true, 24 + 48}, {8, true, 24 + 12 + 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        Gas2Writer writer;
        ASSERT_TRUE(writer.AddFrame(test::SmallFrame(c.format, c.alpha)));
        const Bytes bytes = writer.Write();
        const std::array<uint16_t, kGas2PaletteColours> palette{};
        GSI_FrameInfo info;
        // The budget is exactly the most this frame may take, and that must still pass: the limit
        // is inclusive.
        GSI_FrameSource source{bytes, LoadLe32(&bytes[kGas2FrameDataAt]), "x.gas", 0, c.most};
        EXPECT_TRUE(GSI_DecodeFrame(source, palette, info));
        // One byte less is refused, even if the real stream would be shorter than its longest
        // form, because the check works from the size alone.
        source.budget = c.most - 1;
        const auto fatal = test::CatchFatal([&] { GSI_DecodeFrame(source, palette, info); });
        EXPECT_EQ(fatal.text,
                  "GSI_CAnimation::LoadFrames( x.gas ) frame 0 would take the animation past its "
                  "memory budget\n");
    }
}

TEST(FrameDecode, FramesComeFromBlocksOf128) {
    platform::TraceCapture trace;
    // Tells whether a block was allocated since the last call and clears the trace, so each growth
    // is seen once. Calling it twice in a row gives false the second time.
    const auto grew = [&] {
        const bool traced = trace.Contains("CFrame::new() Allocating 128 objects");
        trace.Clear();
        return traced;
    };
    std::vector<WRef<CFrame>> frames;
    // The loop ends just after the frame that caused a new block, so one of its 128 objects is in
    // use and 127 are free.
    while (!grew()) { // use up what earlier tests left on the list
        frames.emplace_back(new CFrame);
        // Ends the test after 65536 frames if the trace line never comes, instead of looping for
        // ever.
        ASSERT_LT(frames.size(), size_t(1) << 16);
    }
    // Counting from 1 takes the 127 objects that are left, which fills the block without asking
    // for another.
    for (int i = 1; i < 128; ++i) {
        frames.emplace_back(new CFrame);
    }
    EXPECT_FALSE(grew());
    CFrame* const last = frames.back().Get();
    // Drops the only reference, so the object goes back to the free list. The saved pointer is
    // compared afterwards but never followed.
    frames.pop_back();
    frames.emplace_back(new CFrame);
    EXPECT_EQ(frames.back().Get(), last); // a freed object is the next one handed out
    EXPECT_FALSE(grew());
    // All 128 objects are in use again, so this one needs a new block.
    frames.emplace_back(new CFrame);
    EXPECT_TRUE(grew());
}

} // namespace
