// Small surfaces for drawing tests: made from a list of pixels, read back as
// one, so an expected picture is written as a table of values.
#pragma once

#include "platform/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace test {

// A width x height surface holding pixels row by row (or filled with one
// value when a single pixel is given); pitchPixels pads the rows.
std::unique_ptr<platform::Surface> MakeSurface(int32_t width, int32_t height,
                                               const std::vector<uint16_t>& pixels,
                                               int32_t pitchPixels = 0);

// Every pixel row by row, padding left out.
std::vector<uint16_t> ReadPixels(platform::Surface& surface);

} // namespace test
