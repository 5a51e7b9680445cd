/*
 * Builds a hand-made font, encodes it into file bytes and turns a drawn surface into rows of
 * characters. Tests load the bytes into a font, draw with it and compare the picture with expected
 * rows, so changing a glyph or the spacing here also changes the pictures those tests expect.
 */
#include "FontFixture.h"

#include "support/SurfaceSupport.h"

#include <gtest/gtest.h>

namespace test {

namespace {

FntGlyph Solid(uint8_t width, uint8_t height, int8_t xOffset = 0, int8_t yOffset = 0) {
    return {width,   height, xOffset,
            yOffset, false,  std::vector<uint8_t>(size_t(width) * height, 255)};
}

} // namespace

FntFont SmallFont() {
    FntFont font;
    font.sizeValue = 8 + 7; // spacing 1: S / 8 rounds down
    font.lineHeight = 3;
    font.defaultGlyph = Solid(1, 3);
    font.glyphs[u' '] = {2, 0, 0, 0, true, {}};
    font.glyphs[u'A'] = Solid(2, 2);
    font.glyphs[u'B'] = Solid(3, 1);
    font.glyphs[u'o'] = Solid(2, 2, 1, 1);
    font.glyphs[u'j'] = Solid(1, 2, -1);
    font.glyphs[u'\u00FF'] = Solid(1, 1);
    font.glyphs[u'\u0100'] = Solid(3, 1);
    return font;
}

std::vector<uint8_t> EncodedSmallFont() {
    const auto bytes = EncodeFnt(SmallFont());
    // A failed encoding is recorded as a test failure and an empty vector is returned, so value_or
    // never reads a missing result.
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<uint8_t>{});
}

std::vector<std::string> Picture(platform::Surface& surface, uint16_t solid, uint16_t background) {
    const std::vector<uint16_t> pixels = ReadPixels(surface);
    std::vector<std::string> rows;
    for (int32_t y = 0; y < surface.Height(); ++y) {
        std::string& row = rows.emplace_back();
        for (int32_t x = 0; x < surface.Width(); ++x) {
            const uint16_t pixel = pixels[size_t(y) * size_t(surface.Width()) + size_t(x)];
            // Solid is tested first, so equal solid and background values would give '#'.
            row.push_back(pixel == solid ? '#' : pixel == background ? '.' : '+');
        }
    }
    return rows;
}

} // namespace test
