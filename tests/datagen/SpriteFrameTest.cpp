// Cutting sprite frames from pictures, and the frame styles the manifest
// asks for across the animations.
#include "Animations.h"
#include "SpriteFrames.h"

#include <algorithm>
#include <set>
#include <utility>

#include <gtest/gtest.h>

namespace {

using datagen::Canvas;
using datagen::FrameStyle;

// One square drawn on a canvas and the frame that must come out of it. The offsets are the frame's
// top left corner less the sprite's position: 10 - 320 = -310 and 20 - 240 = -220.
struct Cut {
    const char* what;
    FrameStyle style;
    double alpha; // of the square drawn at (10, 20)-(14, 23), black
    uint16_t width;
    uint16_t height;
    int16_t x; // offsets from the sprite at (320, 240)
    int16_t y;
    uint16_t colour; // of the first pixel
    size_t alphaBytes;
};

TEST(SpriteFrames, CutWhatThePictureCovers) {
    // The frame shrinks to the 4 by 3 square, and a style with alpha carries one byte a pixel,
    // hence 12. When nothing is strong enough to show, the result is not empty but a single pixel
    // of value 0 at offset 0, so front() below has something to read. Visible black must come out
    // as another value than that 0.
    const Cut cases[] = {
        {"opaque black stays visible under the colour key",
         {5, false},
         1,
         4,
         3,
         -310,
         -220,
         0x0821,
         0},
        {"with alpha the weights come along", {12, true}, 1, 4, 3, -310, -220, 0x0821, 12},
        {"weak pixels vanish under the colour key", {5, false}, 0.3, 1, 1, 0, 0, 0, 0},
        {"weak pixels stay with alpha", {11, true}, 0.3, 4, 3, -310, -220, 0x0821, 12},
        {"paletted black is the palette's near black", {13, false}, 1, 4, 3, -310, -220, 0x0821, 0},
    };
    for (const Cut& c : cases) {
        Canvas canvas(640, 480, true);
        cairo_set_source_rgba(canvas.Context(), 0, 0, 0, c.alpha);
        cairo_rectangle(canvas.Context(), 10, 20, 4, 3);
        cairo_fill(canvas.Context());
        const datagen::SpriteFrame frame = datagen::CutFrame(canvas, c.style, 320, 240);
        EXPECT_EQ(frame.width, c.width) << c.what;
        EXPECT_EQ(frame.height, c.height) << c.what;
        EXPECT_EQ(frame.offsets.xA, c.x) << c.what;
        EXPECT_EQ(frame.offsets.yA, c.y) << c.what;
        EXPECT_EQ(frame.pixels.front(), c.colour) << c.what;
        EXPECT_EQ(frame.alpha.size(), c.alphaBytes) << c.what;
    }
}

// Cuts a frame against the fixed house palette and then hands it to the real writer, so the cutter
// and the writer must agree on the palette.
TEST(SpriteFrames, PalettedColoursAreOnTheFilePalette) {
    Canvas canvas(640, 480, true);
    canvas.Fill(datagen::Hex(0x123456));
    canvas.Label("Tykelet", {0, 0, 640, 480}, 80, datagen::palette::kPlayers[1]);
    const datagen::SpriteFrame frame =
        datagen::CutFrame(canvas, {15, false, true, Gas2Palette::File}, 0, 0);
    const auto& palette = datagen::HousePalette();
    // The set reduces the frame's pixels to their distinct colours, so each is looked up once and
    // a stray colour gives one failure, not one for every pixel.
    for (const uint16_t colour : std::set<uint16_t>(frame.pixels.begin(), frame.pixels.end())) {
        // The search starts at the second entry: a colour found nowhere but in entry 0 fails.
        EXPECT_NE(std::find(palette.begin() + 1, palette.end(), colour), palette.end()) << colour;
    }
    // The frame is written as it is cut: the writer finds every colour.
    Gas2Writer writer;
    // The writer needs the palette before the frame arrives, and the style given to Frame must be
    // the one the frame was cut with.
    ASSERT_TRUE(writer.SetPalette(palette));
    EXPECT_TRUE(writer.AddFrame(frame.Frame({15, false, true, Gas2Palette::File})))
        << writer.Error();
}

// A missing format, an unknown one and a palette the format can't take are refused by StyleOf, not
// by the parser. That is why the manifest itself must parse in each case.
TEST(SpriteFrames, StylesNameAPayloadFormat) {
    const struct {
        const char* attributes;
        bool valid;
    } cases[] = {{"format=5", true}, {"format=1 raw", true}, {"format=15 palette=file", true},
                 {"", false},        {"format=6", false},    {"format=13 palette=global", false}};
    for (const auto& c : cases) {
        std::string error;
        // The seq line is there because the parser refuses an anim record without a sequence,
        // which would end the test before StyleOf is reached.
        const auto manifest = datagen::Manifest::Parse(
            std::string("anim a.gas ") + c.attributes + "\n  seq A\n", error);
        ASSERT_TRUE(manifest) << error;
        EXPECT_EQ(datagen::StyleOf(manifest->Files()[0], error).has_value(), c.valid)
            << c.attributes;
    }
}

// So that every decoder path runs in play.
TEST(SpriteFrames, TheAnimationsUseEveryPayloadFormatWithAndWithoutAlpha) {
    std::string error;
    const auto manifest =
        datagen::Manifest::Load(std::filesystem::path(TYKELET_DATAGEN_SOURCES) / "manifest", error);
    ASSERT_TRUE(manifest) << error;
    // Holds pairs of format and alpha, since a format used in both ways needs two entries.
    // Changing the style of the one animation that uses a pair makes this test fail, even if that
    // animation is fine by itself.
    std::set<std::pair<uint16_t, bool>> used;
    for (const auto& file : manifest->Files()) {
        if (file.kind == "anim") {
            const auto style = datagen::StyleOf(file, error);
            // The style is dereferenced next, so a bad one has to stop the test here.
            ASSERT_TRUE(style) << file.path << ": " << error;
            used.insert({style->format, style->alpha});
        }
    }
    for (const uint16_t format : kGas2PayloadFormats) {
        EXPECT_TRUE(used.count({format, false})) << "format " << format << " without alpha";
        EXPECT_TRUE(used.count({format, true})) << "format " << format << " with alpha";
    }
}

} // namespace
