#include "GSI/FontGlyph.h"

#include "GSI/PixelFormat.h"

#include <array>
#include <bit>

namespace {

using platform::Rect;

struct Channel {
    uint16_t mask;
    int shift;
    // Blue is weighted in one sum; red and green round each product down on
    // its own, as the font's blend always has.
    bool separateProducts;
};

// By display format, known at compile time so that every shift is a constant.
template <GSI_DisplayFormat F>
constexpr std::array<Channel, 3> kChannels = [] {
    constexpr GSI_ChannelMasks masks = GSI_ChannelMasksOf(F);
    const auto channel = [](uint16_t mask, bool separate) {
        return Channel{mask, std::countr_zero(mask), separate};
    };
    return std::array{channel(masks.red, true), channel(masks.green, true),
                      channel(masks.blue, false)};
}();

template <GSI_DisplayFormat F, size_t kChannel>
uint32_t BlendChannel(uint16_t colour, uint16_t below, uint32_t weight) {
    constexpr Channel channel = kChannels<F>[kChannel];
    const uint32_t c = uint32_t(colour & channel.mask) >> channel.shift;
    const uint32_t d = uint32_t(below & channel.mask) >> channel.shift;
    const uint32_t mixed = channel.separateProducts
                               ? ((c * weight) >> 8) + ((d * (255 - weight)) >> 8)
                               : (c * weight + d * (255 - weight)) >> 8;
    return (mixed << channel.shift) & channel.mask;
}

template <GSI_DisplayFormat F>
uint16_t Blend(uint16_t colour, uint16_t below, uint32_t weight) {
    return uint16_t(BlendChannel<F, 0>(colour, below, weight) |
                    BlendChannel<F, 1>(colour, below, weight) |
                    BlendChannel<F, 2>(colour, below, weight));
}

int64_t Clamp(int64_t value, int64_t low, int64_t high) {
    return value < low ? low : (value > high ? high : value);
}

} // namespace

Rect GSI_GlyphVisibleRect(const GSI_FontGlyph& glyph, const Rect& bounds, int64_t x, int64_t y) {
    const Rect visible{int32_t(Clamp(x, bounds.left, bounds.right)),
                       int32_t(Clamp(y, bounds.top, bounds.bottom)),
                       int32_t(Clamp(x + glyph.width, bounds.left, bounds.right)),
                       int32_t(Clamp(y + glyph.height, bounds.top, bounds.bottom))};
    return visible.IsEmpty() ? Rect{} : visible;
}

namespace {

template <GSI_DisplayFormat F>
void DrawGlyphIn(const GSI_FontGlyph& glyph, const GSI_GlyphTarget& target, int64_t x, int64_t y,
                 uint16_t colour) {
    const size_t width = glyph.width;
    // The runs come in pixel order, so the row of the current pixel only
    // ever moves down.
    size_t rowStart = 0;
    int64_t row = y;
    GSI_WalkGlyphRuns(glyph, [&](size_t first, size_t count, uint8_t weight) {
        // A run may continue across row ends: draw it one row piece at a time.
        size_t pixel = first;
        const size_t end = first + count;
        while (pixel < end) {
            while (pixel >= rowStart + width) {
                rowStart += width;
                ++row;
            }
            if (row >= target.height) {
                return false; // every later pixel lies further down
            }
            const int64_t column = int64_t(pixel - rowStart);
            const int64_t pieceEnd =
                std::min<int64_t>(int64_t(width), column + int64_t(end - pixel));
            if (row >= 0) {
                const int64_t left = std::max<int64_t>(x + column, 0);
                const int64_t right = std::min<int64_t>(x + pieceEnd, target.width);
                uint16_t* line = target.pixels + row * target.pitch;
                for (int64_t px = left; px < right; ++px) {
                    line[px] =
                        weight == fnt::kRunSolid ? colour : Blend<F>(colour, line[px], weight);
                }
            }
            pixel += size_t(pieceEnd - column);
        }
        return true;
    });
}

} // namespace

void GSI_DrawGlyph(const GSI_FontGlyph& glyph, const GSI_GlyphTarget& target, int64_t x, int64_t y,
                   uint16_t colour) {
    if (g_GSIPixelFormat.format == GSI_DisplayFormat::Rgb565) {
        DrawGlyphIn<GSI_DisplayFormat::Rgb565>(glyph, target, x, y, colour);
    } else {
        DrawGlyphIn<GSI_DisplayFormat::Rgb555>(glyph, target, x, y, colour);
    }
}
