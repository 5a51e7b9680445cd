// RNC method 2 packed blocks: the block header, the token codes shared with
// our packer, the block checksum, and the decoder every animation frame goes
// through at load.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Header layout: signature (3), method (1), then big-endian fields.
inline constexpr size_t kRncHeaderSize = 18;
inline constexpr uint8_t kRncMethod2 = 2;

struct RncHeader {
    uint32_t unpackedSize = 0;
    uint32_t packedSize = 0; // stream bytes after the header
    uint16_t unpackedCrc = 0;
    uint16_t packedCrc = 0;
    uint8_t leeway = 0;
    uint8_t chunkCount = 0;
};

// A prefix code of the packed stream: `length` bits of `bits`, most
// significant first.
struct RncCode {
    uint8_t bits;
    uint8_t length;
};

inline constexpr RncCode kRncLiteralCode{0b0, 1};
inline constexpr RncCode kRncLiteralRunCode{0b10111, 5}; // then 4 bits k: 4k + 12 raw bytes
inline constexpr RncCode kRncLongMatchCode{0b1111,
                                           4}; // then a raw byte: L - 8, or 0 to end a chunk
inline constexpr unsigned kRncRunCountBits = 4;
inline constexpr unsigned kRncMinRun = 12;
inline constexpr unsigned kRncMaxRun = 72;
inline constexpr unsigned kRncShortMatchMin = 2;
inline constexpr unsigned kRncShortMatchMax = 8;
inline constexpr unsigned kRncLongMatchMax = 263;
inline constexpr unsigned kRncMaxOffset = 4096;
inline constexpr unsigned kRncMaxOffsetLength2 = 256; // length 2 has no offset code
// Matches of length 2 to 8, indexed by length - 2.
inline constexpr std::array<RncCode, 7> kRncShortMatchCodes{{
    {0b110, 3},
    {0b1110, 4},
    {0b1000, 4},
    {0b1010, 4},
    {0b10010, 5},
    {0b10011, 5},
    {0b10110, 5},
}};
// High part h of an offset (offset = h * 256 + raw byte + 1), indexed by h.
inline constexpr std::array<RncCode, 16> kRncOffsetHighCodes{{
    {0b0, 1},
    {0b110, 3},
    {0b1000, 4},
    {0b1001, 4},
    {0b10101, 5},
    {0b10111, 5},
    {0b11101, 5},
    {0b11111, 5},
    {0b101000, 6},
    {0b101001, 6},
    {0b101100, 6},
    {0b101101, 6},
    {0b111000, 6},
    {0b111001, 6},
    {0b111100, 6},
    {0b111101, 6},
}};

// CRC-16 of both header checksums (polynomial 0x8005, reflected, initial 0).
uint16_t RncCrc16(std::span<const uint8_t> bytes);

// Reads the header of a method 2 block signed "RNC" or "PAK"; none for a short
// buffer, another signature or another method.
std::optional<RncHeader> ParseRncHeader(std::span<const uint8_t> block);

enum class RncStatus : uint8_t {
    Ok,
    BadSignature,   // neither "RNC" nor "PAK", or shorter than a header
    BadMethod,      // a method other than 2
    OutputTooLarge, // the unpacked size does not fit the destination
    PackedTooShort, // the packed size runs past the end of the data given
    StreamOverrun,  // the stream needs bytes past its packed size
    OutputOverrun,  // the tokens produce more than the unpacked size
    BadOffset,      // a match reaches before the first output byte
    OutputShort,    // the stream ends before the unpacked size is produced
};

// A short English description of a status, for tools and traces.
const char* RncStatusText(RncStatus status);

// Unpacks the method 2 block at the start of `packed` into `out`. On success
// *unpackedSize is the header's unpacked size and *consumed the block's whole
// length (header and packed size), where a following block starts. The
// checksums are not checked. Never reads or writes outside the two spans;
// either pointer may be null.
[[nodiscard]] RncStatus UnpackM2(std::span<const uint8_t> packed, std::span<uint8_t> out,
                                 size_t* unpackedSize, size_t* consumed);
