// The layout of a .fnt bitmap font, shared by the engine's reader and the
// font writer: a little-endian header, range records of glyph offsets, then
// glyphs whose pixels are run-coded coverage values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fnt {

// Header fields by byte offset.
inline constexpr size_t kHeaderLengthAt = 0; // u32: where the first range record starts
inline constexpr size_t kSizeValueAt = 24;   // u32 S; layout spacing is S / 8
inline constexpr size_t kLineHeightAt = 28;  // i32 pixels
inline constexpr size_t kDerivedAt = 32;     // 3 x u32: S / 8, line height / 8, S
inline constexpr size_t kRangeCountAt = 44;  // u32
inline constexpr size_t kHeaderSize = 48;

inline constexpr uint32_t kSpacingDivisor = 8;

// Range record: u16 first code, u16 last code, u32 record length, then one
// u32 glyph offset (from the start of the glyph data) per code.
inline constexpr size_t kRangeFixedSize = 8;
inline constexpr size_t kGlyphOffsetSize = 4;

// Glyph: width, height, x offset, y offset (signed), flags, then the runs.
inline constexpr size_t kGlyphHeaderSize = 5;
inline constexpr uint8_t kGlyphBlank = 0x01; // flags: draws nothing

// Run codes: these two are followed by a pixel count; any other byte is the
// weight of one blended pixel.
inline constexpr uint8_t kRunTransparent = 0;
inline constexpr uint8_t kRunSolid = 255;

} // namespace fnt
