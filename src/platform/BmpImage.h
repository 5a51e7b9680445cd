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

// Nothing for bytes that are not a readable bitmap, and for a bitmap whose
// header declares more than a surface can be (a side beyond Surface::kMaxSide,
// more than kMaxImagePixels) or more rows than the file holds: every row's
// bytes uncompressed, an end-of-line code per row run-length encoded.
std::optional<BmpPicture> DecodeBmp(std::span<const uint8_t> bytes);

} // namespace platform
