/*
 * Fills and reads 16-bit surfaces through one shared walk, which locks the surface, visits its
 * pixels row by row and unlocks it again. MakeSurface writes through the reference the walk hands
 * out, and ReadPixels copies from it. Both use the walk's index, y * width + x, so row padding
 * never shows in a list.
 */
#include "SurfaceSupport.h"

#include <gtest/gtest.h>

namespace test {

namespace {

// Returns void because ASSERT_EQ needs it. A failed lock ends only this walk: the test is marked
// failed and the caller goes on with no pixel visited.
template <typename Visit>
void ForEachPixel(platform::Surface& surface, Visit visit) {
    platform::SurfaceLock lock;
    ASSERT_EQ(surface.Lock(lock), platform::SurfaceResult::Ok);
    // The pitch is in bytes, two to a pixel. With a width of 3 and a pitch of 8 bytes, x 1, y 2 is
    // lock.pixels[9] but index 7.
    const int32_t pitch = lock.pitch / 2;
    for (int32_t y = 0; y < surface.Height(); ++y) {
        for (int32_t x = 0; x < surface.Width(); ++x) {
            visit(lock.pixels[y * pitch + x], size_t(y) * size_t(surface.Width()) + size_t(x));
        }
    }
    ASSERT_EQ(surface.Unlock(), platform::SurfaceResult::Ok);
}

} // namespace

std::unique_ptr<platform::Surface> MakeSurface(int32_t width, int32_t height,
                                               const std::vector<uint16_t>& pixels,
                                               int32_t pitchPixels) {
    auto made =
        platform::CreateSurface({width, height, platform::SurfaceMemory::System, pitchPixels});
    EXPECT_TRUE(made.surface) << "surface " << width << "x" << height;
    if (!made.surface) {
        return nullptr;
    }
    const size_t count = size_t(width) * size_t(height);
    // A wrong count only marks the test failed. After that a short list throws from at() and the
    // surplus of a long one is ignored.
    EXPECT_TRUE(pixels.size() == 1 || pixels.size() == count) << pixels.size() << " pixels";
    ForEachPixel(*made.surface, [&](uint16_t& pixel, size_t index) {
        pixel = pixels.size() == 1 ? pixels[0] : pixels.at(index);
    });
    return std::move(made.surface);
}

std::vector<uint16_t> ReadPixels(platform::Surface& surface) {
    std::vector<uint16_t> pixels(size_t(surface.Width()) * size_t(surface.Height()));
    ForEachPixel(surface, [&](uint16_t& pixel, size_t index) { pixels[index] = pixel; });
    return pixels;
}

} // namespace test
