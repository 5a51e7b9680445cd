// How large a picture read from a file may be, one figure for every image
// reader: the memory a damaged header can ask for is bounded by it.
#pragma once

#include <cstdint>

namespace platform {

// 2048 by 2048 pixels, 16 MB as 32-bit pixels; the game's pictures are 640
// by 480.
inline constexpr uint64_t kMaxImagePixels = uint64_t{1} << 22;

} // namespace platform
