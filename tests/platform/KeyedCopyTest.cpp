// The colour-keyed blit's vectorised copies against the scalar one: random
// pictures with many key pixels, odd widths, padded rows and rectangles
// reaching the surfaces' edges.
#include "platform/Surface.h"
#include "support/SimdPathFixture.h"
#include "support/SurfaceSupport.h"

#include <random>

namespace {

using platform::Rect;

// Compares the pixels that a colour-keyed blit leaves behind on the scalar path and on a vector
// path. Each trial draws a source, a key, a target and a rectangle from one random sequence, then
// hands a blit to ScalarAndVector from the fixture and requires equal results. The scalar result
// is the reference, so the test shows agreement between paths and leaves the meaning of the key to
// other tests.
class KeyedCopy : public test::SimdPathTest {};

TEST_P(KeyedCopy, EveryPixelMatchesTheScalarCopy) {
    // The fixed seed makes a reported trial number repeatable; adding or reordering a pick changes
    // the trials after it.
    std::mt19937 random(7);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int trial = 0; trial < 300; ++trial) {
        const int32_t width = pick(1, 80);
        const int32_t height = pick(1, 5);
        const uint16_t key = uint16_t(pick(0, 3) == 0 ? 0 : pick(0, 0xFFFF));
        std::vector<uint16_t> pixels(size_t(width * height));
        for (uint16_t& p : pixels) {
            // About a third of the pixels are the key, so skipped and copied pixels mix within
            // short runs.
            p = pick(0, 2) == 0 ? key : uint16_t(pick(0, 0xFFFF));
        }
        auto source = test::MakeSurface(width, height, pixels, width + pick(0, 3));
        source->SetColourKey(key);
        const int32_t targetWidth = width + pick(0, 9);
        const int32_t targetPitch = targetWidth + pick(0, 1);
        std::vector<uint16_t> under(size_t(targetWidth * (height + 2)));
        for (uint16_t& p : under) {
            p = uint16_t(pick(0, 0xFFFF));
        }
        // A part of the source placed so that it touches the target's edges.
        const int32_t left = pick(0, width - 1);
        // The right edge is exclusive, so starting at left + 1 keeps the rectangle at least one
        // pixel wide.
        const int32_t right = pick(left + 1, width);
        const int32_t x = pick(0, targetWidth - (right - left));
        // The target has two rows more than the source, so 2 puts the blit on its last row.
        const int32_t y = pick(0, 2);
        const auto [scalar, vector] = ScalarAndVector([&] {
            // Making the target inside the callable gives each run the same untouched background.
            auto target = test::MakeSurface(targetWidth, height + 2, under, targetPitch);
            EXPECT_EQ(target->Blit({x, y, x + right - left, y + height}, *source,
                                   {left, 0, right, height}, platform::BlitFlags::SourceColourKey),
                      platform::SurfaceResult::Ok);
            return test::ReadPixels(*target);
        });
        ASSERT_EQ(scalar, vector) << "trial " << trial << " width " << width;
    }
}

TEST_EVERY_SIMD_PATH(KeyedCopy);

} // namespace
