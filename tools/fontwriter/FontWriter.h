// Writes bitmap fonts in the game's .fnt format: glyphs given as coverage
// bitmaps are run-coded, and consecutive codes share one range record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

struct FntGlyph {
    uint8_t width = 0;
    uint8_t height = 0;
    int8_t xOffset = 0;
    int8_t yOffset = 0;
    bool blank = false;            // draws nothing (the space)
    std::vector<uint8_t> coverage; // width x height weights row by row; 0 clear, 255 solid
};

struct FntFont {
    uint32_t sizeValue = 0; // S: the layout spacing is S / 8
    int32_t lineHeight = 0;
    FntGlyph defaultGlyph; // drawn for every code the font leaves out
    std::map<char16_t, FntGlyph> glyphs;
};

// The glyph's pixel runs.
std::vector<uint8_t> EncodeFntRuns(std::span<const uint8_t> coverage);

// The whole file; nothing when a glyph that draws has a coverage of the
// wrong size.
std::optional<std::vector<uint8_t>> EncodeFnt(const FntFont& font);
