// Bitmap fonts rendered anti-aliased from a TrueType (or any FreeType) font,
// ready for the .fnt writer.
#pragma once

#include "FontWriter.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct FntRasterOptions {
    std::string fontPath;
    uint32_t pixelSize = 14;
    int32_t lineHeight = 0; // 0: the face's own line spacing
    uint8_t spacing = 1;    // pixels the layout adds after every glyph
    std::vector<std::pair<char16_t, char16_t>> ranges{{u' ', u'~'}};
    char16_t defaultCode = u'?'; // drawn for codes the font leaves out
};

// Every code of the ranges the face has a glyph for. A glyph's width is
// padded with clear columns so the layout advances by the face's own
// advance; a glyph with no ink is blank. Nothing, with error set, when the
// face cannot be read or a glyph does not fit the format.
std::optional<FntFont> RasteriseFnt(const FntRasterOptions& options, std::string& error);
