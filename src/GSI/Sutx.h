// "SUTX" alpha streams: the run list the alpha blitters walk, and how one is
// built from an alpha plane (for files and for frames that carry a plane).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// "SUTX", then the stream's whole length (header included) as a little-endian u32.
inline constexpr size_t kSutxHeaderSize = 8;
inline constexpr uint8_t kSutxMaxRun = 255;

// Run opcodes, each followed by a count byte n (1 to 255); a blend run is
// followed by its n weights as well.
enum SutxOpcode : uint8_t {
    kSutxTransparent = 's', // alpha 0
    kSutxOpaque = 'c',      // alpha 255
    kSutxBlend = 'b',       // anything between
    kSutxRowEnd = 'e',
    kSutxStreamEnd = 'x',
};

// The stream for a width x height plane (row by row, 0 transparent, 255
// opaque): per row the fewest runs of each kind, split at 255 pixels. Empty
// when the plane is not width x height bytes.
std::vector<uint8_t> EncodeSutx(std::span<const uint8_t> alpha, size_t width, size_t height);
