// Every vectorised pixel loop against the scalar reference: random pictures,
// levels and alpha streams, odd widths, padded and unaligned rows, and
// rectangles reaching past the surfaces' edges, on both display formats.
#include "GSI/Blitters.h"
#include "GSI/PixelFormat.h"
#include "GSI/Sutx.h"
#include "GSI/TransitionBlend.h"
#include "support/SimdPathFixture.h"
#include "support/SurfaceSupport.h"

#include <random>

namespace {

using platform::Rect;

constexpr GSI_DisplayFormat kFormats[] = {GSI_DisplayFormat::Rgb565, GSI_DisplayFormat::Rgb555};

class PixelLoops : public test::SimdPathTest {
protected:
    void TearDown() override {
        // The blitter test ends with Rgb555 selected, and that choice is not a member of the
        // fixture. Going back to Rgb565 keeps it from reaching tests that run later.
        GSI_SelectBlitters(GSI_DisplayFormat::Rgb565);
        test::SimdPathTest::TearDown();
    }

    // Both ends are included, and low must not exceed high. Each call advances m_random, so
    // adding, removing or reordering calls changes all the data drawn after it.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Mostly random colours, with colour 0 and a few shared values often
    // enough that keyed and equal pixels meet.
    uint16_t Colour() {
        // One colour in four comes from these five, so colour 0 turns up about once in twenty
        // pixels instead of once in 65536.
        constexpr uint16_t kShared[] = {0x0000, 0xFFFF, 0x8410, 0x7FFF, 0x1234};
        return Pick(0, 3) == 0 ? kShared[Pick(0, 4)] : uint16_t(Pick(0, 0xFFFF));
    }
    std::vector<uint16_t> Colours(size_t count) {
        std::vector<uint16_t> out(count);
        for (uint16_t& c : out) {
            c = Colour();
        }
        return out;
    }

    // The stream of a random alpha plane: stretches of one kind, short and
    // long, so runs end at every offset of a register.
    std::vector<uint8_t> RandomStream(int32_t width, int32_t height) {
        // The plane is built row by row and holds exactly width * height bytes, the size given to
        // the encoder at the end.
        std::vector<uint8_t> alpha;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width;) {
                const int kind = Pick(0, 3);
                // A stretch is cut at the row's end, so x stops exactly at width. It is at least
                // one pixel long, which keeps the loop moving. Short and long limits are equally
                // likely.
                const int32_t n = std::min(width - x, Pick(0, 1) ? Pick(1, 40) : Pick(1, 300));
                for (int32_t i = 0; i < n; ++i) {
                    // Kind 0 is all 0 and kind 1 all 255. Kinds 2 and 3 draw a new value for each
                    // pixel, so about half the stretches are mixed.
                    alpha.push_back(uint8_t(kind == 0 ? 0 : kind == 1 ? 255 : Pick(0, 255)));
                }
                x += n;
            }
        }
        return EncodeSutx(alpha, size_t(width), size_t(height));
    }

    uint8_t Level() {
        // One level in three is an end of the range, its neighbour or the middle, which a uniform
        // draw would seldom hit in so few trials.
        constexpr uint8_t kEdges[] = {0, 1, 128, 254, 255};
        return Pick(0, 2) == 0 ? kEdges[Pick(0, 4)] : uint8_t(Pick(0, 255));
    }

    // GoogleTest builds a new fixture for each test, so the draws start over from this fixed seed.
    // The trial number in a failure message therefore leads to the same data on the next run of
    // the same build.
    std::mt19937 m_random{11};
};

enum class Blit { Stream, StreamFade, Blend };

TEST_P(PixelLoops, BlittersMatchTheScalarLoopsOnEveryPixel) {
    for (GSI_DisplayFormat format : kFormats) {
        GSI_SelectBlitters(format);
        for (int trial = 0; trial < 400; ++trial) {
            // The cast relies on the order of Blit's values and on there being three of them; a
            // new kind needs a larger divisor here and a case in the switch below.
            const Blit blit = Blit(trial % 3);
            const uint32_t flags = uint32_t(Pick(0, 1));
            const int32_t width = Pick(1, 300);
            const int32_t height = Pick(1, 6);
            // Padded rows start the frame's rows at every alignment.
            auto frame = test::MakeSurface(width, height, Colours(size_t(width * height)),
                                           width + Pick(0, 3));
            const std::vector<uint8_t> stream = RandomStream(width, height);
            const int32_t targetWidth = Pick(1, 100);
            const int32_t targetHeight = Pick(1, 8);
            const int32_t targetPitch = targetWidth + Pick(0, 3);
            const std::vector<uint16_t> under = Colours(size_t(targetWidth * targetHeight));
            // The frame placed anywhere, often hanging over the target's edges.
            const int32_t x = Pick(-width, targetWidth);
            // Both ends of the range leave no overlap: at y = -height the frame ends just above
            // row 0, and at y = targetHeight it starts just below the last row. Clipping to
            // nothing is thus covered too.
            const int32_t y = Pick(-height, targetHeight);
            const Rect source{0, 0, width, height};
            // The destination has the source's size, so no scaling is involved, only clipping.
            const Rect dest{x, y, x + width, y + height};
            const uint8_t level = Level();
            // All random draws are made before this point. The lambda draws nothing itself, so the
            // scalar and the vector run work on identical input.
            const auto [scalar, vector] = ScalarAndVector([&] {
                // The target is built anew from the same pixels on every call; a shared one would
                // already hold the previous run's result and be blended twice.
                auto target = test::MakeSurface(targetWidth, targetHeight, under, targetPitch);
                switch (blit) {
                case Blit::Stream:
                    GSI_BlitStream(*target, *frame, stream, source, dest, GSI_ClipResult::Cut,
                                   flags);
                    break;
                case Blit::StreamFade:
                    GSI_BlitStreamFade(*target, dest, *frame, source, level, flags, stream,
                                       GSI_ClipResult::Cut);
                    break;
                case Blit::Blend:
                    GSI_BlendConstant(*target, dest, *frame, source, level);
                    break;
                }
                return test::ReadPixels(*target);
            });
            // The pixels around the frame are compared as well as those under it, so a vector loop
            // that writes past the clipped rectangle fails here. The assertion stops at the first
            // difference, and the message names the drawn values.
            ASSERT_EQ(scalar, vector)
                << "format " << int(format) << " trial " << trial << " blit " << int(blit)
                << " flags " << flags << " level " << int(level) << " width " << width;
        }
    }
}

TEST_P(PixelLoops, TransitionBlendsMatchTheScalarLoopsOnEveryPixel) {
    // These blends take the format as an argument, so no blitter selection is needed.
    for (GSI_DisplayFormat format : kFormats) {
        for (int trial = 0; trial < 200; ++trial) {
            const int32_t width = Pick(1, 300);
            const int32_t height = Pick(1, 4);
            const int32_t pitch = width + Pick(0, 3);
            // Starting one pixel in leaves the 32-bit words unaligned.
            const size_t start = size_t(Pick(0, 1));
            // The buffers hold the skipped first pixel and the padding of every row. With start 1,
            // width 5, padding 2 and height 3 that is 1 + 7 * 3 = 22 pixels.
            const size_t size = start + size_t(pitch * height);
            const std::vector<uint16_t> back = Colours(size);
            const std::vector<uint16_t> other = Colours(size);
            const std::vector<uint16_t> before = Colours(size);
            // Weights are the multiples of 8 from 0 to 256, with both ends included.
            const uint32_t weight = uint32_t(Pick(0, 32) * 8);
            const bool black = Pick(0, 1) == 1;
            const auto [scalar, vector] = ScalarAndVector([&] {
                // Starting from random pixels makes a skipped pixel visible, since it keeps its
                // old value instead of the blended one.
                std::vector<uint16_t> dest = before;
                if (black) {
                    GSI_FadeToBlackBlend(format, {dest.data() + start, pitch},
                                         {back.data() + start, pitch}, width, height, weight);
                } else {
                    GSI_CrossFadeBlend(format, {dest.data() + start, pitch},
                                       {back.data() + start, pitch}, {other.data() + start, pitch},
                                       width, height, weight);
                }
                // The whole buffer is returned, so the skipped first pixel and the row padding are
                // compared too, and a stray write there by just one of the two paths is noticed.
                return dest;
            });
            ASSERT_EQ(scalar, vector) << "format " << int(format) << " trial " << trial << " width "
                                      << width << " E " << weight;
        }
    }
}

TEST_P(PixelLoops, ColourConversionMatchesTheTableForEveryColour) {
    const GSI_ChannelMasks layouts[] = {
        GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb555),
        {0x001F, 0x03E0, 0x7C00}, // another layout, looked up
        GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb565),
    };
    std::vector<uint8_t> colours;
    for (uint32_t c = 0; c < 65536; ++c) {
        // Each colour is stored low byte first, which puts colour c at byte 2 * c. The position in
        // the buffer is then the colour itself.
        colours.push_back(uint8_t(c));
        colours.push_back(uint8_t(c >> 8));
    }
    for (const GSI_ChannelMasks& layout : layouts) {
        const GSI_PixelFormat format = GSI_DetectPixelFormat(layout);
        for (size_t start : {size_t(0), size_t(1), size_t(4093)}) {
            // Taking off up to 30 colours varies how many are left after the last full register.
            // start + count never exceeds 65536, so the read stays inside the buffer.
            const size_t count = 65536 - start - size_t(Pick(0, 30));
            std::vector<uint16_t> out(count);
            GSI_ConvertRgb565(format, out.data(), colours.data() + 2 * start, count);
            for (size_t i = 0; i < count; ++i) {
                // Output i comes from colour start + i: with start 4093, output 2 must be the
                // conversion of colour 4095.
                ASSERT_EQ(out[i], format.FromRgb565(uint16_t(start + i)))
                    << "layout " << std::hex << layout.red << " colour " << start + i;
            }
        }
    }
}

// TEST_P only defines tests; they run once the suite is instantiated, which is done here for the
// whole fixture.
TEST_EVERY_SIMD_PATH(PixelLoops);

} // namespace
