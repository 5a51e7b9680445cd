/*
 * Turns a font file into glyph tables and draws text with them. Loading keeps the file's bytes in
 * m_file, because each glyph's runs are a span into them, and Parse builds the ranges, glyphs and
 * page table that FindGlyph searches. DrawText moves a pen through the text and hands each glyph
 * to DrawGlyph, which locks the surface for that glyph alone and grows m_boundingBox. Before a
 * load, each code finds an empty default glyph, so nothing is drawn.
 */
#include "GSI/Font.h"

#include "GSI/PixelFormat.h"
#include "GSI/dd/DDSurface.h"
#include "core/ByteOrder.h"
#include "core/DataFile.h"
#include "core/FatalError.h"

#include <cstdio>
#include <utility>

namespace {

using platform::Rect;
using platform::Surface;

constexpr char16_t kByteOrderMark = 0xFEFF;

// The glyph stored at 'at', checked to lie wholly inside bytes.
bool ReadGlyph(std::span<const uint8_t> bytes, uint64_t at, GSI_FontGlyph& glyph) {
    // The sum is 64 bits wide, so a large 32-bit offset from the file cannot wrap round and pass.
    if (at + fnt::kGlyphHeaderSize > bytes.size()) {
        return false;
    }
    glyph.width = bytes[at];
    glyph.height = bytes[at + 1];
    glyph.xOffset = int8_t(bytes[at + 2]);
    glyph.yOffset = int8_t(bytes[at + 3]);
    glyph.flags = bytes[at + 4];
    glyph.runs = bytes.subspan(at + fnt::kGlyphHeaderSize);
    // With a visitor that never stops it, the walk fails only when the runs end before width x
    // height pixels. A blank glyph needs no runs.
    return glyph.IsBlank() ||
           GSI_WalkGlyphRuns(glyph, [](size_t, size_t, uint8_t) { return true; });
}

std::string RecordDamage(uint32_t record, const char* what) {
    return "range record " + std::to_string(record) + " " + what;
}

std::string GlyphDamage(uint32_t code) {
    char text[64];
    std::snprintf(text, sizeof text, "the glyph of U+%04X lies outside the file", code);
    return text;
}

// Only a pair counts, in either order; a lone CR or LF is looked up as a glyph.
bool IsLineBreak(std::u16string_view text, size_t at) {
    if (at + 1 >= text.size()) {
        return false;
    }
    const char16_t a = text[at];
    const char16_t b = text[at + 1];
    return (a == u'\r' && b == u'\n') || (a == u'\n' && b == u'\r');
}

} // namespace

void CFont::LoadFont(const char* path) {
    std::optional<std::vector<uint8_t>> bytes = ReadDataFile(path);
    if (!bytes) {
        FatalError("CFont::LoadFont( %s ) failed to open", path);
    }
    LoadFontFromMemory(std::move(*bytes), path);
}

void CFont::LoadFontFromMemory(std::vector<uint8_t> bytes, std::string_view name) {
    // Glyphs of an earlier load point into the old bytes, so the tables are emptied before Parse
    // fills them again.
    m_file = std::move(bytes);
    m_ranges.clear();
    m_glyphs.clear();
    m_pages = {};
    const std::string reason = Parse();
    if (!reason.empty()) {
        FatalError("CFont::LoadFont( %.*s ) damaged font file: %s", int(name.size()), name.data(),
                   reason.c_str());
    }
}

std::string CFont::Parse() {
    const std::span<const uint8_t> bytes = m_file;
    if (bytes.size() < fnt::kHeaderSize) {
        return "shorter than its header";
    }
    // Whole division: a stored 20 gives a spacing of 2.
    m_spacing = int32_t(LoadLe32(&bytes[fnt::kSizeValueAt]) / fnt::kSpacingDivisor);
    m_lineHeight = int32_t(LoadLe32(&bytes[fnt::kLineHeightAt]));
    const uint32_t rangeCount = LoadLe32(&bytes[fnt::kRangeCountAt]);

    // The glyph data follows the last record, so offsets resolve afterwards.
    struct Record {
        uint64_t offsetsAt;
        uint16_t first;
        uint16_t last;
    };
    std::vector<Record> records;
    uint64_t at = LoadLe32(&bytes[fnt::kHeaderLengthAt]);
    for (uint32_t r = 0; r < rangeCount; ++r) {
        if (at + fnt::kRangeFixedSize > bytes.size()) {
            return RecordDamage(r, "lies outside the file");
        }
        const uint16_t first = LoadLe16(&bytes[at]);
        const uint16_t last = LoadLe16(&bytes[at + 2]);
        const uint32_t length = LoadLe32(&bytes[at + 4]);
        if (last < first) {
            return RecordDamage(r, "ends before it starts");
        }
        const uint64_t count = uint64_t(last - first) + 1;
        // For 26 codes the record needs at least 8 + 26 * 4 = 112 bytes. Together with the next
        // check this keeps the offset reads further down inside the file.
        if (length < fnt::kRangeFixedSize + count * fnt::kGlyphOffsetSize) {
            return RecordDamage(r, "is shorter than its glyph offsets");
        }
        if (at + length > bytes.size()) {
            return RecordDamage(r, "lies outside the file");
        }
        records.push_back({at + fnt::kRangeFixedSize, first, last});
        at += length;
    }

    const uint64_t glyphData = at;
    if (!ReadGlyph(bytes, glyphData, m_defaultGlyph)) {
        return "the default glyph lies outside the file";
    }
    for (const Record& record : records) {
        // The glyph count before this range's glyphs are added is the index of its first one.
        m_ranges.push_back({record.first, record.last, m_glyphs.size()});
        // A 32-bit counter, since a 16-bit one would wrap at a last code of 0xFFFF and never end
        // the loop.
        for (uint32_t code = record.first; code <= record.last; ++code) {
            const uint64_t offset = LoadLe32(&bytes[record.offsetsAt + (code - record.first) * 4]);
            GSI_FontGlyph& glyph = m_glyphs.emplace_back();
            if (!ReadGlyph(bytes, glyphData + offset, glyph)) {
                return GlyphDamage(code);
            }
        }
    }

    for (uint32_t r = 0; r < m_ranges.size(); ++r) {
        // A range is entered under each high byte it touches: 0x00F0 to 0x0110 goes into pages 0
        // and 1.
        for (uint32_t high = m_ranges[r].first >> 8; high <= uint32_t(m_ranges[r].last >> 8);
             ++high) {
            Page& page = m_pages[high];
            if (page.count == 0) {
                page.firstRange = r;
            }
            page.count = r - page.firstRange + 1;
        }
    }
    return {};
}

const GSI_FontGlyph& CFont::FindGlyph(char16_t code) const {
    const Page& page = m_pages[code >> 8];
    for (uint32_t r = page.firstRange; r < page.firstRange + page.count; ++r) {
        const Range& range = m_ranges[r];
        // Stopping here counts on the records standing in ascending order of code.
        if (range.first > code) {
            break;
        }
        if (code <= range.last) {
            return m_glyphs[range.glyph + (code - range.first)];
        }
    }
    return m_defaultGlyph;
}

int64_t CFont::TextWidth(std::u16string_view text) const {
    int64_t width = 0;
    for (const char16_t code : text) {
        const GSI_FontGlyph& glyph = FindGlyph(code);
        // The same advance as in DrawText, so the two must change together: width 10, offset 1 and
        // spacing 2 move the pen by 13.
        width += glyph.width + glyph.xOffset + m_spacing;
    }
    return width;
}

bool CFont::DrawGlyph(Surface& surface, const GSI_FontGlyph& glyph, int64_t x, int64_t y,
                      uint16_t colour) {
    if (glyph.IsBlank()) {
        return false;
    }
    // Tested before locking, so a glyph wholly off the surface costs no lock.
    const Rect visible = GSI_GlyphVisibleRect(glyph, surface.Bounds(), x, y);
    if (visible.IsEmpty()) {
        return false;
    }
    const GSI_CLockedSurface lock(surface);
    if (!lock.Ok()) {
        return false;
    }
    GSI_DrawGlyph(glyph, {lock.Pixels(), lock.Pitch(), surface.Width(), surface.Height()}, x, y,
                  colour);
    // The first glyph sets the box and later ones widen it; an empty box has no corners worth
    // joining.
    m_boundingBox = m_boundingBox.IsEmpty() ? visible
                                            : Rect{std::min(m_boundingBox.left, visible.left),
                                                   std::min(m_boundingBox.top, visible.top),
                                                   std::max(m_boundingBox.right, visible.right),
                                                   std::max(m_boundingBox.bottom, visible.bottom)};
    return true;
}

bool CFont::DrawText(Surface& surface, int32_t x, int32_t y, uint32_t colour, const Rect* box,
                     std::u16string_view text) {
    const Rect layout = box != nullptr ? *box : surface.Bounds();
    const uint16_t pixel = GSI_PackRgb8(
        g_GSIPixelFormat.format, {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)});
    if (!text.empty() && text.front() == kByteOrderMark) {
        text.remove_prefix(1);
    }
    m_boundingBox = {};
    bool drawn = false;
    // 64 bits: a damaged line height must not overflow the pen.
    int64_t penX = x;
    int64_t penY = y;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text, i)) {
            penX = layout.left;
            penY += m_lineHeight;
            // Steps over the second character of the pair.
            ++i;
            continue;
        }
        const GSI_FontGlyph& glyph = FindGlyph(text[i]);
        // Wraps at any character, not at words. With a right edge of 100 and the pen at 95, width
        // 5 stays and width 6 wraps. A glyph wider than the box is still placed at the left edge.
        if (layout.right < penX + glyph.width) {
            penX = layout.left;
            penY += m_lineHeight;
        }
        // A line must fit whole: with bottom 100 and line height 20, a pen at 80 draws and one at
        // 81 ends the text.
        if (layout.bottom < penY + m_lineHeight) {
            break;
        }
        // Glyphs above the box are skipped but still move the pen, so later lines break in the
        // same places.
        if (penY > layout.top) {
            drawn |= DrawGlyph(surface, glyph, penX + glyph.xOffset, penY + glyph.yOffset, pixel);
        }
        penX += glyph.width + glyph.xOffset + m_spacing;
    }
    return drawn;
}
