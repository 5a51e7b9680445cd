// Drawing one glyph's runs: the text colour in the display format, the
// blend of weighted pixels channel by channel on both formats, and runs that
// cross row ends or claim more pixels than the glyph has.
#include "GSI/FontGlyph.h"

#include "GSI/PixelFormat.h"
#include "support/SurfaceSupport.h"

#include <gtest/gtest.h>

namespace {

using platform::Surface;

constexpr auto k565 = GSI_DisplayFormat::Rgb565;
constexpr auto k555 = GSI_DisplayFormat::Rgb555;

class FontGlyph : public ::testing::Test {
protected:
    void TearDown() override { UseFormat(k565); }

    static void UseFormat(GSI_DisplayFormat format) {
        g_GSIPixelFormat = GSI_DetectPixelFormat(GSI_ChannelMasksOf(format));
    }

    // Draws the glyph at (x, y) on surface in the current format's colour.
    static void Draw(Surface& surface, uint8_t width, uint8_t height,
                     const std::vector<uint8_t>& runs, uint16_t colour, int x = 0, int y = 0) {
        GSI_FontGlyph glyph;
        glyph.width = width;
        glyph.height = height;
        glyph.runs = runs;
        platform::SurfaceLock lock;
        ASSERT_EQ(surface.Lock(lock), platform::SurfaceResult::Ok);
        GSI_DrawGlyph(glyph, {lock.pixels, lock.pitch / 2, surface.Width(), surface.Height()}, x, y,
                      colour);
        surface.Unlock();
    }
};

TEST_F(FontGlyph, WeightedPixelsBlendEachChannelByTheFontsRule) {
    // Blue rounds one sum down; red and green round each product down on its
    // own, so white on white at weight 8 loses one more step in those two.
    struct Case {
        const char* name;
        GSI_DisplayFormat format;
        uint32_t colour;
        uint16_t below;
        uint8_t weight;
        uint16_t solid;
        uint16_t blended;
    };
    const Case cases[] = {
        {"white on white, weight 8", k565, 0xFFFFFF, 0xFFFF, 8, 0xFFFF, 0xEFBE},
        {"white on black, weight 128", k565, 0xFFFFFF, 0x0000, 128, 0xFFFF, 0x7BEF},
        {"black on white, weight 128", k565, 0x000000, 0xFFFF, 128, 0x0000, 0x7BEF},
        {"orange on black, weight 254", k565, 0xFF8040, 0x0000, 254, 0xFC08, 0xF3E7},
        {"white on white, weight 8, 555", k555, 0xFFFFFF, 0x7FFF, 8, 0x7FFF, 0x77BE},
        {"orange on white, weight 1, 555", k555, 0xFF8040, 0x7FFF, 1, 0x7E08, 0x7BDE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFormat(c.format);
        const uint16_t colour = GSI_PackRgb8(
            c.format, {uint8_t(c.colour >> 16), uint8_t(c.colour >> 8), uint8_t(c.colour)});
        EXPECT_EQ(colour, c.solid);
        auto surface = test::MakeSurface(3, 1, {c.below});
        Draw(*surface, 3, 1, {0, 1, 255, 1, c.weight}, colour);
        EXPECT_EQ(test::ReadPixels(*surface), (std::vector<uint16_t>{c.below, c.solid, c.blended}));
    }
}

TEST_F(FontGlyph, RunsContinueAcrossRowEndsAndStopAtTheGlyphsEnd) {
    constexpr uint16_t C = 0xFFFF;
    constexpr uint16_t _ = 0x0001;
    struct Case {
        const char* name;
        std::vector<uint8_t> runs;
        std::vector<uint16_t> expected; // a 3x3 surface, the glyph 2x2 at (0, 0)
    };
    const Case cases[] = {
        {"one solid run fills both rows", {255, 4}, {C, C, _, C, C, _, _, _, _}},
        {"a transparent run crosses the row end",
         {255, 1, 0, 2, 255, 1},
         {C, _, _, _, C, _, _, _, _}},
        {"a run longer than the glyph is cut at its end",
         {0, 3, 255, 200},
         {_, _, _, _, C, _, _, _, _}},
        {"runs that end early draw what they cover", {255, 3}, {C, C, _, C, _, _, _, _, _}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto surface = test::MakeSurface(3, 3, {_});
        Draw(*surface, 2, 2, c.runs, C);
        EXPECT_EQ(test::ReadPixels(*surface), c.expected);
    }
}

} // namespace
