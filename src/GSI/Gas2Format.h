// The GAS2 animation file layout: offsets of the header, sequence, sound and
// frame record fields (all little-endian), shared by the reader and our writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::array<char, 4> kGas2Magic{'G', 'A', 'S', '2'};
// Header fields by byte offset; the header length is also where the frame
// offset table starts.
inline constexpr size_t kGas2HeaderLengthAt = 4;
inline constexpr size_t kGas2SequenceCountAt = 8;
inline constexpr size_t kGas2FrameCountAt = 20;
inline constexpr size_t kGas2FrameDataAt = 24;
inline constexpr size_t kGas2FrameDataSizeAt = 28;
inline constexpr size_t kGas2SoundCountAt = 32;
inline constexpr size_t kGas2SoundTableAt = 36;
inline constexpr size_t kGas2WidthAt = 44;
inline constexpr size_t kGas2HeightAt = 46;
inline constexpr size_t kGas2PaletteAt = 48;
inline constexpr size_t kGas2PaletteColours = 256;
// The longest header, with the palette, and the one without it.
inline constexpr size_t kGas2HeaderMax = kGas2PaletteAt + 2 * kGas2PaletteColours;
inline constexpr size_t kGas2HeaderWithoutPalette = kGas2PaletteAt;
inline constexpr uint16_t kGas2DefaultWidth = 640;
inline constexpr uint16_t kGas2DefaultHeight = 480;

// A sequence record: the name, a u16 script length in words, the script.
inline constexpr size_t kGas2SequenceNameSize = 11;
inline constexpr size_t kGas2SequenceNameMatch = 10; // characters that take part in lookups

// Script blocks: kind, frame count n, repeat count r, sound pair count d, then
// n frame indices and d (position, sound) pairs.
enum class Gas2BlockKind : uint16_t {
    PlayOnce = 255,
    Repeat = 254,
    PingPong = 253,
    Loop = 252,
};
inline constexpr size_t kGas2BlockHeaderWords = 4;
inline constexpr uint16_t kGas2NoFrame = 65535;

// A sound record: bytes 4 to 35 hold the name.
inline constexpr size_t kGas2SoundRecordSize = 56;
inline constexpr size_t kGas2SoundNameAt = 4;
inline constexpr size_t kGas2SoundNameSize = 32;

// A frame record: this header, then the payload.
inline constexpr std::array<char, 4> kGas2FrameMagic{'I', 'G', 'S', 'F'};
inline constexpr size_t kGas2FrameHeaderSize = 36;
inline constexpr size_t kGas2FrameHeaderLengthAt = 4;
inline constexpr size_t kGas2FramePackingAt = 8; // 0 raw, else one RNC block (formats 1 and 8)
inline constexpr size_t kGas2FrameFlagsAt = 10;
inline constexpr size_t kGas2FrameFormatAt = 12;
inline constexpr size_t kGas2FrameWidthAt = 14;
inline constexpr size_t kGas2FrameHeightAt = 16;
inline constexpr size_t kGas2FrameXOffsetAAt = 18;
inline constexpr size_t kGas2FrameYOffsetAAt = 20;
inline constexpr size_t kGas2FrameXOffsetBAt = 22;
inline constexpr size_t kGas2FrameYOffsetBAt = 24;
inline constexpr size_t kGas2FrameAlphaAt = 28;
inline constexpr uint16_t kGas2FrameAltBlend = 1; // flags bit 0

// Payload formats: 1 32-bit pixels; 5 and 12 "SUTX" then packed 565 pixels;
// 8 alpha plane and 565 pixels in one buffer; 11 packed alpha plane, then
// packed 565 pixels; 13 and 15 packed "SUTX", palette and 8-bit indices.
inline constexpr std::array<uint16_t, 7> kGas2PayloadFormats{1, 5, 8, 11, 12, 13, 15};
// A palette count byte of 1 selects the file palette; 0 means 256 local colours.
inline constexpr uint8_t kGas2UseFilePalette = 1;

// Every unpacked payload fits the decoder's scratch buffer (640 x 480 x 2).
inline constexpr size_t kGas2ScratchSize = 614400;
