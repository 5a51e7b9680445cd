// The display's 16-bit pixel formats: 565, or "555" standing for any other
// layout, reached from the 565 colours of the data through a 65,536-entry table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class GSI_DisplayFormat : uint8_t { Rgb565 = 0, Rgb555 = 1 };
inline constexpr size_t GSI_kDisplayFormatCount = 2;

struct GSI_ChannelMasks {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
    constexpr bool operator==(const GSI_ChannelMasks&) const = default;
};

// The masks the blitters work with, per format.
constexpr GSI_ChannelMasks GSI_ChannelMasksOf(GSI_DisplayFormat format) {
    constexpr GSI_ChannelMasks kMasks[GSI_kDisplayFormatCount] = {
        {0xF800, 0x07E0, 0x001F},
        {0x7C00, 0x03E0, 0x001F},
    };
    return kMasks[size_t(format)];
}

// The display's format as read from its surface layout.
struct GSI_PixelFormat {
    GSI_DisplayFormat format = GSI_DisplayFormat::Rgb565;
    GSI_ChannelMasks layout = GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb565);
    std::vector<uint16_t> table; // indexed by a 565 colour; empty for 565

    uint16_t FromRgb565(uint16_t colour) const { return table.empty() ? colour : table[colour]; }
};

// 5-6-5 at bits 11, 5 and 0 gives 565 and no table; any other layout gives
// 555 with the table: each channel scaled to the layout's bit count (a
// nonzero channel never narrowed to 0) and placed at its shift.
GSI_PixelFormat GSI_DetectPixelFormat(const GSI_ChannelMasks& layout);

// count little-endian 565 colours from src into dst, each as FromRgb565
// gives it.
void GSI_ConvertRgb565(const GSI_PixelFormat& format, uint16_t* dst, const uint8_t* src,
                       size_t count);

// The display's format: 565 until the display sets it at initialisation.
extern GSI_PixelFormat g_GSIPixelFormat;

// 8-bit channels to a pixel of format by their top bits, and back with the
// top bits repeated below so white stays 255; for tools and image loaders.
struct GSI_Rgb8 {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    constexpr bool operator==(const GSI_Rgb8&) const = default;
};
uint16_t GSI_PackRgb8(GSI_DisplayFormat format, GSI_Rgb8 colour);
GSI_Rgb8 GSI_UnpackRgb8(GSI_DisplayFormat format, uint16_t pixel);
