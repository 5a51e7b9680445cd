/*
 * Turns a font in memory into the bytes of a font file: header, range records with their glyph
 * offsets, then the glyph data. EncodeFnt fills the records and the glyph data side by side and
 * joins them last. RangesOf supplies the grouping of codes, and AppendGlyph writes each glyph
 * using EncodeFntRuns for its pixels.
 */
#include "FontWriter.h"

#include "GSI/FontFormat.h"
#include "core/ByteOrder.h"

#include <algorithm>

namespace {

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    out.resize(out.size() + 4);
    StoreLe32(&out[out.size() - 4], value);
}

// Writes five bytes of measures and flags, then the runs; a blank glyph ends after the five and
// its coverage is ignored. Negative offsets are stored in two's complement, -1 as 255. On false,
// out already holds the five bytes, so the caller must discard it.
bool AppendGlyph(std::vector<uint8_t>& out, const FntGlyph& glyph) {
    out.insert(out.end(), {glyph.width, glyph.height, uint8_t(glyph.xOffset),
                           uint8_t(glyph.yOffset), glyph.blank ? fnt::kGlyphBlank : uint8_t{0}});
    if (glyph.blank) {
        return true;
    }
    if (glyph.coverage.size() != size_t(glyph.width) * glyph.height) {
        return false;
    }
    const std::vector<uint8_t> runs = EncodeFntRuns(glyph.coverage);
    out.insert(out.end(), runs.begin(), runs.end());
    return true;
}

// Codes first..last, each with a glyph, no code between them left out.
struct CodeRange {
    char16_t first;
    char16_t last;
};

// Relies on the map's ascending order: codes 65, 66, 67 and 70 give 65..67 and 70..70. The sum
// last + 1 is computed as an int, so it cannot wrap at 65535.
std::vector<CodeRange> RangesOf(const std::map<char16_t, FntGlyph>& glyphs) {
    std::vector<CodeRange> ranges;
    for (const auto& [code, glyph] : glyphs) {
        if (!ranges.empty() && ranges.back().last + 1 == code) {
            ranges.back().last = code;
        } else {
            ranges.push_back({code, code});
        }
    }
    return ranges;
}

} // namespace

// Only the transparent and solid values carry a count; other weights stand alone. Three
// transparent pixels, one of 128 and two solid ones become transparent, 3, 128, solid, 2.
std::vector<uint8_t> EncodeFntRuns(std::span<const uint8_t> coverage) {
    std::vector<uint8_t> runs;
    for (size_t at = 0; at < coverage.size();) {
        const uint8_t value = coverage[at];
        if (value != fnt::kRunTransparent && value != fnt::kRunSolid) {
            runs.push_back(value);
            ++at;
            continue;
        }
        // The count has to fit one byte, so a run of 300 is split into 255 and 45.
        const size_t limit = std::min<size_t>(coverage.size(), at + 255);
        size_t end = at + 1;
        while (end < limit && coverage[end] == value) {
            ++end;
        }
        runs.insert(runs.end(), {value, uint8_t(end - at)});
        at = end;
    }
    return runs;
}

std::optional<std::vector<uint8_t>> EncodeFnt(const FntFont& font) {
    const std::vector<CodeRange> ranges = RangesOf(font.glyphs);
    // Starts zeroed, so header bytes not set below stay 0.
    std::vector<uint8_t> out(fnt::kHeaderSize);
    StoreLe32(&out[fnt::kHeaderLengthAt], fnt::kHeaderSize);
    StoreLe32(&out[fnt::kSizeValueAt], font.sizeValue);
    StoreLe32(&out[fnt::kLineHeightAt], uint32_t(font.lineHeight));
    StoreLe32(&out[fnt::kDerivedAt], font.sizeValue / fnt::kSpacingDivisor);
    StoreLe32(&out[fnt::kDerivedAt + 4], uint32_t(font.lineHeight / 8));
    StoreLe32(&out[fnt::kDerivedAt + 8], font.sizeValue);
    StoreLe32(&out[fnt::kRangeCountAt], uint32_t(ranges.size()));

    // The default glyph comes first in the glyph data; the others follow in
    // code order.
    std::vector<uint8_t> glyphData;
    if (!AppendGlyph(glyphData, font.defaultGlyph)) {
        return std::nullopt;
    }
    for (const CodeRange& range : ranges) {
        const size_t count = size_t(range.last - range.first) + 1;
        const size_t recordAt = out.size();
        out.resize(recordAt + fnt::kRangeFixedSize);
        StoreLe16(&out[recordAt], range.first);
        StoreLe16(&out[recordAt + 2], range.last);
        // The record's length: its fixed part plus one offset per code. AppendU32 adds four bytes
        // for each, so kGlyphOffsetSize must agree with that.
        StoreLe32(&out[recordAt + 4],
                  uint32_t(fnt::kRangeFixedSize + count * fnt::kGlyphOffsetSize));
        for (uint32_t code = range.first; code <= range.last; ++code) {
            // Taken before the glyph is appended, so it marks the glyph's start. It counts from
            // the beginning of the glyph data, not of the file, and thus holds wherever that data
            // ends up; offset 0 is the default glyph.
            AppendU32(out, uint32_t(glyphData.size()));
            if (!AppendGlyph(glyphData, font.glyphs.at(char16_t(code)))) {
                return std::nullopt;
            }
        }
    }
    out.insert(out.end(), glyphData.begin(), glyphData.end());
    return out;
}
