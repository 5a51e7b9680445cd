// The film writer: pictures of any even size come back through the decoder
// as drawn, and a drawing that changes the picture's size is refused.
#include "FilmWriter.h"

#include "FilmPattern.h"
#include "platform/FilmDecoder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using platform::FilmDecoder;
using platform::FilmPixelFormat;
using platform::FilmResult;

namespace {

using namespace filmtest;

struct SizeCase {
    int width;
    int height;
};

// Rows of 3-byte pixels that end part-way through swscale's blocks, and
// widths either side of the whole blocks the decoder converts into directly.
TEST(FilmWriter, PicturesOfAnyEvenSizeComeBackAsDrawn) {
    // Cells and bars are cut by whole division, so 130 columns hold a pattern of 128 and 202 one
    // of 200. The sample points still fall inside: at 130 wide the last cell covers columns 112 to
    // 127 and is read at 121.
    const SizeCase cases[] = {{130, 98}, {66, 34}, {202, 150}, {160, 120}};
    const Rgb bars[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    test::TempDir dir;
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        filmwriter::FilmSpec filmSpec = PatternSpec();
        filmSpec.width = c.width;
        filmSpec.height = c.height;
        filmSpec.frameCount = 3;
        // The size makes the name, such as 130x98, so each film has its own file and no extension.
        const auto path = dir / (std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_EQ(WritePatternFilm(path, filmSpec), "");
        FilmDecoder decoder;
        ASSERT_EQ(decoder.Open(path), FilmResult::Ok);
        EXPECT_EQ(decoder.Info().width, c.width);
        EXPECT_EQ(decoder.Info().height, c.height);
        for (int frame = 0; frame < filmSpec.frameCount; ++frame) {
            ASSERT_EQ(decoder.DecodeFrame(), FilmResult::Ok);
            Picture picture(c.width, c.height, FilmPixelFormat::Rgb565);
            ASSERT_EQ(decoder.CopyFrame(picture.Destination()), FilmResult::Ok);
            EXPECT_TRUE(picture.GuardIntact());
            // The number must come back at each size, which shows that the rows were neither
            // skewed nor mixed up between frames.
            EXPECT_EQ(ReadFrameNumber(picture), frame);
            for (int i = 0; i < 4; ++i) {
                const Rgb colour = Expand(picture.At((i + 0.5) / 4, 0.75), picture.format);
                EXPECT_NEAR(colour.r, bars[i].r, 12) << "bar " << i;
                EXPECT_NEAR(colour.g, bars[i].g, 12) << "bar " << i;
                EXPECT_NEAR(colour.b, bars[i].b, 12) << "bar " << i;
            }
        }
    }
}

TEST(FilmWriter, RefusesADrawingOfAnotherSize) {
    // The first two changes spoil the buffer and keep the stated size; the last two do the
    // reverse. The writer therefore has to check the width, the height and the number of bytes,
    // not just one of them.
    const std::function<void(filmwriter::FilmPicture&)> changes[] = {
        [](filmwriter::FilmPicture& picture) { picture.rgb.resize(picture.rgb.size() / 2); },
        [](filmwriter::FilmPicture& picture) { picture.rgb.clear(); },
        [](filmwriter::FilmPicture& picture) { picture.width *= 2; },
        [](filmwriter::FilmPicture& picture) { picture.height += 2; },
    };
    test::TempDir dir;
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        filmwriter::FilmSpec filmSpec = PatternSpec();
        filmSpec.frameCount = 4;
        const std::string failure = filmwriter::WriteFilm(
            dir / "resized.bik", filmSpec, [&](int index, filmwriter::FilmPicture& picture) {
                // Pictures 0 and 1 are drawn properly, so the refusal comes in the middle of
                // writing a film of four.
                if (index == 2) {
                    changes[i](picture);
                }
            });
        // The text names the picture by its index from 0, so it is the third one.
        EXPECT_EQ(failure, "picture 2 was drawn at another size");
    }
}

} // namespace
