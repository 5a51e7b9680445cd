// Windows bitmaps of every variant, decoded by SDL's loader from bytes in
// memory into 32-bit pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// 0xAARRGGBB, rows from the top, no padding; alpha 0 unless the file has it.
struct BmpPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// Pictures with more pixels than this are refused.
inline constexpr uint64_t kMaxBmpPixels = uint64_t{1} << 26;

// Nothing for bytes that are not a readable bitmap, and for a bitmap whose
// header declares more than a surface can be (a side beyond Surface::kMaxSide,
// more than kMaxBmpPixels) or, uncompressed, more rows than the file holds.
std::optional<BmpPicture> DecodeBmp(std::span<const uint8_t> bytes);

} // namespace platform
