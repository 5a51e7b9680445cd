// Small hand-made fonts for the font tests, written with the .fnt writer,
// and pictures of drawn surfaces as rows of characters.
#pragma once

#include "FontWriter.h"
#include "GSI/Font.h"

#include <string>
#include <vector>

namespace test {

// Line height 3, spacing 1. Glyphs ('#' solid):
//   default  1x3 "|"          ' '     blank, 2 wide
//   'A'      2x2 solid        'B'     3x1 solid
//   'o'      2x2, x offset 1, y offset 1
//   'j'      1x2, x offset -1
//   U+00FF   1x1              U+0100  3x1 (one range across two pages)
// 'C' and every other code draw the default glyph.
FntFont SmallFont();

std::vector<uint8_t> EncodedSmallFont();

// One string per row: '#' for solid, '.' for background, '+' for any other
// value.
std::vector<std::string> Picture(platform::Surface& surface, uint16_t solid, uint16_t background);

} // namespace test
