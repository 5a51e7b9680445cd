// The picture every image file becomes before it is written into a surface:
// 32-bit 0xAARRGGBB pixels (alpha 0 where the file has none), rows from the
// top, no padding.
#pragma once

#include <cstdint>
#include <vector>

struct GSI_Image32 {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// The nearest source index for index i of an output of outputSize, over a
// source of sourceSize: how every picture here is stretched or shrunk.
constexpr int32_t GSI_NearestIndex(int32_t i, int32_t sourceSize, int32_t outputSize) {
    return int32_t(int64_t(i) * sourceSize / outputSize);
}
