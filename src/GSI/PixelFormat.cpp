/*
 * Converts the data's 565 colours to the display's layout. GSI_DetectPixelFormat works out a table
 * once, and GSI_ConvertRgb565 then copies, runs a vector loop or looks colours up, with the same
 * result for a given format whichever way is taken. GSI_PackRgb8 and GSI_UnpackRgb8 stand apart:
 * they use the fixed masks of the format, not the layout the display reported.
 */
#include "GSI/PixelFormat.h"

#include "GSI/PixelLoops.h"
#include "core/ByteOrder.h"

#include <array>
#include <bit>
#include <cstring>

GSI_PixelFormat g_GSIPixelFormat;

namespace {

struct Channel {
    int bits;
    int shift;
};

Channel ChannelOf(uint16_t mask) {
    // An empty mask gets shift 0, because countr_zero would answer 16 for it.
    return {std::popcount(mask), mask == 0 ? 0 : std::countr_zero(mask)};
}

std::array<Channel, 3> ChannelsOf(const GSI_ChannelMasks& masks) {
    return {ChannelOf(masks.red), ChannelOf(masks.green), ChannelOf(masks.blue)};
}

// Widening fills with zero bits, so 31 in five bits becomes 62 in six. Narrowing six bits to five
// turns 63 into 31, but 1 stays 1 instead of vanishing.
uint32_t Scale(uint32_t value, int fromBits, int toBits) {
    if (toBits >= fromBits) {
        return value << (toBits - fromBits);
    }
    const uint32_t narrowed = value >> (fromBits - toBits);
    return narrowed == 0 && value != 0 ? 1 : narrowed;
}

} // namespace

GSI_PixelFormat GSI_DetectPixelFormat(const GSI_ChannelMasks& layout) {
    constexpr GSI_ChannelMasks k565 = GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb565);
    GSI_PixelFormat result;
    result.layout = layout;
    if (layout == k565) {
        return result;
    }
    result.format = GSI_DisplayFormat::Rgb555;
    // One entry for every 16-bit value, so FromRgb565 needs no range check.
    result.table.resize(65536);
    const auto from = ChannelsOf(k565);
    const auto to = ChannelsOf(layout);
    const uint16_t toMasks[3] = {layout.red, layout.green, layout.blue};
    for (uint32_t colour = 0; colour < 65536; ++colour) {
        uint32_t converted = 0;
        for (size_t c = 0; c < 3; ++c) {
            const uint32_t value = (colour >> from[c].shift) & ((1u << from[c].bits) - 1);
            if (to[c].bits > 0) {
                // With 5-5-5 masks, 0xFFFF becomes 0x7C00 | 0x03E0 | 0x001F = 0x7FFF.
                converted |= (Scale(value, from[c].bits, to[c].bits) << to[c].shift) & toMasks[c];
            }
        }
        result.table[colour] = uint16_t(converted);
    }
    return result;
}

void GSI_ConvertRgb565(const GSI_PixelFormat& format, uint16_t* dst, const uint8_t* src,
                       size_t count) {
    // The source bytes are already the wanted pixels only when no table applies and the machine is
    // little-endian.
    if (format.table.empty() && std::endian::native == std::endian::little) {
        std::memcpy(dst, src, count * sizeof(uint16_t));
        return;
    }
    constexpr GSI_ChannelMasks k555 = GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb555);
    size_t i = 0;
    // The 5-5-5 layout's table is a few shifts; others are looked up.
    if (format.layout == k555) {
        // The loop may stop short of count; it answers how many pixels it did, and the lookup
        // below finishes from there. Both must agree on every colour, including a green of 1.
        i = size_t(GSI_PixelLoops(format.format).rgb555(dst, src, int32_t(count)));
    }
    for (; i < count; ++i) {
        dst[i] = format.FromRgb565(LoadLe16(&src[2 * i]));
    }
}

uint16_t GSI_PackRgb8(GSI_DisplayFormat format, GSI_Rgb8 colour) {
    const auto channels = ChannelsOf(GSI_ChannelMasksOf(format));
    const uint8_t values[3] = {colour.red, colour.green, colour.blue};
    uint32_t pixel = 0;
    for (size_t c = 0; c < 3; ++c) {
        // For 565, a red of 200 keeps its top five bits, 25, and lands as 0xC800.
        pixel |= uint32_t(values[c] >> (8 - channels[c].bits)) << channels[c].shift;
    }
    return uint16_t(pixel);
}

GSI_Rgb8 GSI_UnpackRgb8(GSI_DisplayFormat format, uint16_t pixel) {
    const auto channels = ChannelsOf(GSI_ChannelMasksOf(format));
    uint8_t values[3];
    for (size_t c = 0; c < 3; ++c) {
        const int bits = channels[c].bits;
        const uint32_t value = (pixel >> channels[c].shift) & ((1u << bits) - 1);
        // Five bits of 25 give 200 | 6 = 206, and 31 gives 248 | 7 = 255. The second shift needs
        // channels of at least four bits; both formats have five or six.
        values[c] = uint8_t((value << (8 - bits)) | (value >> (2 * bits - 8)));
    }
    return {values[0], values[1], values[2]};
}
