// An anti-aliased bitmap font read from a .fnt file, drawing UTF-16 text in
// one colour straight into a surface, laid out inside a box.
#pragma once

#include "GSI/FontGlyph.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFont {
public:
    CFont() = default;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Reads the whole file through the data folders; a file that cannot be
    // opened is fatal, and so is a damaged one (as below).
    void LoadFont(const char* path);
    // Takes the bytes of a font file; name is the file the messages name. A
    // damaged file (an offset or a run outside it) is fatal: every offset
    // and run is checked here, so drawing never reads outside the bytes.
    void LoadFontFromMemory(std::vector<uint8_t> bytes, std::string_view name);

    // Lays out text from the pen at (x, y) inside box (the whole surface when
    // null) and draws it in colour 0xRRGGBB. Answers whether any glyph was
    // drawn; BoundingBox() then holds what changed, within the surface.
    bool DrawText(platform::Surface& surface, int32_t x, int32_t y, uint32_t colour,
                  const platform::Rect* box, std::u16string_view text);

    // How far the pen moves over text drawn on one line (line breaks not
    // counted), so callers can break and centre lines themselves.
    int64_t TextWidth(std::u16string_view text) const;

    const platform::Rect& BoundingBox() const { return m_boundingBox; }
    int32_t LineHeight() const { return m_lineHeight; }

private:
    // A range record: codes first..last, their glyphs from m_glyphs[glyph].
    struct Range {
        uint16_t first;
        uint16_t last;
        size_t glyph;
    };
    // The ranges covering codes of one high byte: consecutive records.
    struct Page {
        uint32_t firstRange = 0;
        uint32_t count = 0;
    };

    // Reads m_file; answers why it is damaged, or nothing.
    std::string Parse();
    const GSI_FontGlyph& FindGlyph(char16_t code) const;
    bool DrawGlyph(platform::Surface& surface, const GSI_FontGlyph& glyph, int64_t x, int64_t y,
                   uint16_t colour);

    platform::Rect m_boundingBox;
    std::vector<uint8_t> m_file;
    int32_t m_spacing = 0;
    int32_t m_lineHeight = 0;
    std::vector<Range> m_ranges;
    std::vector<GSI_FontGlyph> m_glyphs;
    GSI_FontGlyph m_defaultGlyph;
    std::array<Page, 256> m_pages{};
};
