// One glyph of a bitmap font: its stored fields, the walk over its pixel runs
// (shared by the font file check and the drawing) and the drawing itself
// with the font's blend.
#pragma once

#include "GSI/FontFormat.h"
#include "platform/Rect.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

struct GSI_FontGlyph {
    uint8_t width = 0;
    uint8_t height = 0;
    int8_t xOffset = 0; // added to the pen when drawing and to the advance
    int8_t yOffset = 0; // added to the line's y
    uint8_t flags = 0;
    std::span<const uint8_t> runs; // from the first run to the end of the file

    bool IsBlank() const { return (flags & fnt::kGlyphBlank) != 0; }
};

// Calls visit(first pixel, count, weight) for every run that is not
// transparent (weight 255 for solid runs), pixels counted row by row across
// row ends. A run reaching past the glyph's last pixel is cut there. Stops
// early, answering true, when visit answers false; answers false when the
// runs end before every pixel is covered.
template <typename Visit>
bool GSI_WalkGlyphRuns(const GSI_FontGlyph& glyph, Visit&& visit) {
    const size_t total = size_t(glyph.width) * size_t(glyph.height);
    size_t pixel = 0;
    size_t at = 0;
    while (pixel < total) {
        if (at >= glyph.runs.size()) {
            return false;
        }
        const uint8_t code = glyph.runs[at++];
        size_t count = 1;
        if (code == fnt::kRunTransparent || code == fnt::kRunSolid) {
            if (at >= glyph.runs.size()) {
                return false;
            }
            count = std::min<size_t>(glyph.runs[at++], total - pixel);
        }
        if (code != fnt::kRunTransparent && !visit(pixel, count, code)) {
            return true;
        }
        pixel += count;
    }
    return true;
}

// A locked 16-bit target: top-left pixel, row pitch in pixels, size.
struct GSI_GlyphTarget {
    uint16_t* pixels = nullptr;
    ptrdiff_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The part of bounds a glyph with its top-left at (x, y) covers; empty when
// none.
platform::Rect GSI_GlyphVisibleRect(const GSI_FontGlyph& glyph, const platform::Rect& bounds,
                                    int64_t x, int64_t y);

// Draws the glyph's runs with its top-left at (x, y) in colour, a pixel of
// the current display format. Pixels outside the target are cut.
void GSI_DrawGlyph(const GSI_FontGlyph& glyph, const GSI_GlyphTarget& target, int64_t x, int64_t y,
                   uint16_t colour);
