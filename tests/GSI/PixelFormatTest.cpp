// Display formats: detection from the channel masks, the 565 conversion table
// and the 8-bit channel conversions of the tools.
#include "GSI/PixelFormat.h"

#include <gtest/gtest.h>

namespace {

// Masks stand in red, green, blue order. k565 is the layout that needs no conversion; kBgr555
// swaps the ends of k555, and k444 leaves the top four bits unused.
constexpr GSI_ChannelMasks k565{0xF800, 0x07E0, 0x001F};
constexpr GSI_ChannelMasks k555{0x7C00, 0x03E0, 0x001F};
constexpr GSI_ChannelMasks kBgr555{0x001F, 0x03E0, 0x7C00};
constexpr GSI_ChannelMasks k444{0x0F00, 0x00F0, 0x000F};

TEST(PixelFormat, A565LayoutNeedsNoTable) {
    const GSI_PixelFormat format = GSI_DetectPixelFormat(k565);
    EXPECT_EQ(format.format, GSI_DisplayFormat::Rgb565);
    EXPECT_TRUE(format.table.empty());
    // 0xFC08 is red 31, green 32, blue 8; with an empty table the value has to come back
    // untouched.
    EXPECT_EQ(format.FromRgb565(0xFC08), 0xFC08);
}

TEST(PixelFormat, OtherLayoutsConvertEachChannelThroughTheTable) {
    struct Case {
        const char* name;
        GSI_ChannelMasks layout;
        uint16_t rgb565;
        uint16_t expected;
    };
    // Narrowing must not lose the faintest level: green 1 of 63 would become 0 by a plain shift,
    // yet 1 is expected, while green 2 also gives 1. In 0x8000 red is 16, which moves from bit 11
    // to bit 10 and gives 0x4000.
    const Case cases[] = {
        {"white", k555, 0xFFFF, 0x7FFF},
        {"green 1 of 63 stays 1", k555, 0x0020, 0x0020},
        {"green 2 narrows to 1", k555, 0x0040, 0x0020},
        {"green 63 narrows to 31", k555, 0x07E0, 0x03E0},
        {"red keeps its 5 bits", k555, 0x8000, 0x4000},
        {"black", k555, 0x0000, 0x0000},
        {"channels move to their shifts", kBgr555, 0xF800, 0x001F},
        {"red 1 of 31 stays 1 in 4 bits", k444, 0x0800, 0x0100},
        {"green 63 to 4 bits", k444, 0x07E0, 0x00F0},
    };
    for (const Case& c : cases) {
        const GSI_PixelFormat format = GSI_DetectPixelFormat(c.layout);
        // Rgb555 is reported for every layout here, even the swapped and the 4-bit one; the table
        // alone carries the real channel positions.
        EXPECT_EQ(format.format, GSI_DisplayFormat::Rgb555) << c.name;
        ASSERT_EQ(format.table.size(), 65536u);
        EXPECT_EQ(format.FromRgb565(c.rgb565), c.expected) << c.name;
    }
}

TEST(PixelFormat, EightBitChannelsTakeTheirTopBits) {
    struct Case {
        GSI_DisplayFormat format;
        GSI_Rgb8 colour;
        uint16_t expected;
    };
    // Packing drops low bits without rounding. 0xFF, 0x80, 0x40 become 31, 32, 8 in 565 and 31,
    // 16, 8 in 555. 0x07, 0x03, 0x07 are the largest values that still fall to 0 in 565.
    const Case cases[] = {
        {GSI_DisplayFormat::Rgb565, {0xFF, 0x80, 0x40}, 0xFC08},
        {GSI_DisplayFormat::Rgb555, {0xFF, 0x80, 0x40}, 0x7E08},
        {GSI_DisplayFormat::Rgb565, {0x07, 0x03, 0x07}, 0x0000},
        {GSI_DisplayFormat::Rgb555, {0xFF, 0xFF, 0xFF}, 0x7FFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GSI_PackRgb8(c.format, c.colour), c.expected) << std::hex << c.expected;
    }
    // Unpacking repeats a channel's top bits in its empty low bits, so full stays 0xFF. Green 32
    // gives 128 + 2 = 0x82, and blue 8 gives 64 + 2 = 0x42.
    EXPECT_EQ(GSI_UnpackRgb8(GSI_DisplayFormat::Rgb565, 0xFC08), (GSI_Rgb8{0xFF, 0x82, 0x42}));
    EXPECT_EQ(GSI_UnpackRgb8(GSI_DisplayFormat::Rgb555, 0x7FFF), (GSI_Rgb8{0xFF, 0xFF, 0xFF}));
}

TEST(PixelFormat, EveryPixelSurvivesUnpackingAndPackingAgain) {
    for (GSI_DisplayFormat format : {GSI_DisplayFormat::Rgb565, GSI_DisplayFormat::Rgb555}) {
        // A 555 pixel uses 15 bits. With bit 15 set it could not come back equal, because packing
        // gives at most 0x7FFF.
        const uint32_t count = format == GSI_DisplayFormat::Rgb565 ? 65536 : 32768;
        for (uint32_t pixel = 0; pixel < count; ++pixel) {
            ASSERT_EQ(GSI_PackRgb8(format, GSI_UnpackRgb8(format, uint16_t(pixel))), pixel);
        }
    }
}

} // namespace
