/*
 * Renders characters through FreeType into the glyph records that the font writer encodes.
 * RasteriseFnt opens the face, works out one baseline for the whole font, and passes it to
 * RenderGlyph for the default character first and then for each code of the ranges. Any glyph that
 * fails ends the whole job, with its reason in error.
 */
#include "FontRasteriser.h"

#include "GSI/FontFormat.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// 26.6 fixed point to whole pixels, rounded.
int32_t Pixels(FT_Pos value) {
    // Adding half a pixel before the shift rounds: 480 (7.5 pixels) gives 512 >> 6 = 8, and 479
    // gives 7.
    return int32_t((value + 32) >> 6);
}

// Owns the library and the face opened from it. The face is released first because it belongs to
// the library, and copying is barred because two owners would release both twice.
class Face {
public:
    Face() = default;
    ~Face() {
        if (m_face != nullptr) {
            FT_Done_Face(m_face);
        }
        if (m_library != nullptr) {
            FT_Done_FreeType(m_library);
        }
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Stops at the first step that fails; the destructor releases whatever was opened by then. The
    // width of 0 tells FreeType to use the height for both.
    bool Open(const std::string& path, uint32_t pixelSize) {
        return FT_Init_FreeType(&m_library) == 0 &&
               FT_New_Face(m_library, path.c_str(), 0, &m_face) == 0 &&
               FT_Set_Pixel_Sizes(m_face, 0, pixelSize) == 0;
    }
    FT_Face operator->() const { return m_face; }
    FT_Face Get() const { return m_face; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// The glyph of code laid out for a line whose baseline is baseline pixels
// below its top.
std::optional<FntGlyph> RenderGlyph(const Face& face, char16_t code, int32_t baseline,
                                    uint8_t spacing, std::string& error) {
    // Renders into the face's single glyph slot, which the next call overwrites; the pixels are
    // therefore copied out below.
    if (FT_Load_Char(face.Get(), code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        error = "cannot render U+" + std::to_string(unsigned(code));
        return std::nullopt;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int32_t advance = Pixels(slot->advance.x);
    // Decides by pixels, not by code, so any character that renders empty counts as blank, not
    // just the space.
    const bool ink = std::any_of(bitmap.buffer, bitmap.buffer + size_t(bitmap.rows) * bitmap.pitch,
                                 [](uint8_t value) { return value != 0; });
    const int32_t xOffset = ink ? slot->bitmap_left : 0;
    // bitmap_top counts upwards from the baseline, yOffset downwards from the top of the line:
    // baseline 12 and top 9 give 3.
    const int32_t yOffset = baseline - slot->bitmap_top;
    // With 6 columns of ink at offset 1, an advance of 9 and spacing 1, this is max(6, 9 - 1 - 1)
    // = 7, and 1 + 7 + 1 gives back the advance of 9. Ink wider than that is kept whole.
    const int32_t width =
        std::max<int32_t>(ink ? int32_t(bitmap.width) : 0, advance - xOffset - int32_t(spacing));
    const int32_t height = ink ? int32_t(bitmap.rows) : 0;
    // The format stores sizes in unsigned bytes and offsets in signed ones; the casts below would
    // otherwise wrap.
    if (width > 255 || height > 255 || xOffset < -128 || xOffset > 127 || yOffset < -128 ||
        yOffset > 127) {
        error = "U+" + std::to_string(unsigned(code)) + " is too large for the format";
        return std::nullopt;
    }
    FntGlyph glyph;
    glyph.width = uint8_t(width);
    glyph.height = uint8_t(height);
    glyph.xOffset = int8_t(xOffset);
    glyph.yOffset = ink ? int8_t(yOffset) : 0;
    glyph.blank = !ink;
    glyph.coverage.assign(size_t(width) * size_t(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        // FreeType's rows are pitch bytes apart and the glyph's are width apart, so they are
        // copied singly; the padding columns keep their 0.
        const uint8_t* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        std::copy(row, row + bitmap.width, glyph.coverage.begin() + ptrdiff_t(y) * width);
    }
    return glyph;
}

} // namespace

std::optional<FntFont> RasteriseFnt(const FntRasterOptions& options, std::string& error) {
    Face face;
    if (!face.Open(options.fontPath, options.pixelSize)) {
        error = "cannot open the font " + options.fontPath;
        return std::nullopt;
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    const int32_t faceHeight = Pixels(metrics.height);
    FntFont font;
    font.lineHeight = options.lineHeight > 0 ? options.lineHeight : faceHeight;
    font.sizeValue = uint32_t(options.spacing) * fnt::kSpacingDivisor;
    // Lines taller than the face's own keep its glyphs centred in them.
    const int32_t baseline = Pixels(metrics.ascender) + (font.lineHeight - faceHeight) / 2;

    const auto render = [&](char16_t code) {
        return RenderGlyph(face, code, baseline, options.spacing, error);
    };
    // Not checked against the face first: if it lacks this character, FreeType supplies its
    // missing-glyph picture.
    std::optional<FntGlyph> fallback = render(options.defaultCode);
    if (!fallback) {
        return std::nullopt;
    }
    font.defaultGlyph = std::move(*fallback);
    for (const auto& [first, last] : options.ranges) {
        // Counts in 32 bits, since a char16_t would wrap to 0 after U+FFFF and never pass a last
        // of that value.
        for (uint32_t code = first; code <= last; ++code) {
            if (FT_Get_Char_Index(face.Get(), code) == 0) {
                continue;
            }
            std::optional<FntGlyph> glyph = render(char16_t(code));
            if (!glyph) {
                return std::nullopt;
            }
            // Keyed by code, so overlapping ranges still give one glyph per code.
            font.glyphs[char16_t(code)] = std::move(*glyph);
        }
    }
    return font;
}
