// Frame-like test pictures for round trips and benchmarks.
#include "SampleFrame.h"

namespace {

// Fills a picture by rows in four equal bands: a gradient on top, two bands of repeated sprites on
// 0, and speckled ground below. The noise state starts from the seed and advances once per ground
// pixel, so equal arguments give equal pictures.
constexpr size_t kTile = 16;

uint16_t Rgb565(unsigned red, unsigned green, unsigned blue) {
    return uint16_t((red & 0x1F) << 11 | (green & 0x3F) << 5 | (blue & 0x1F));
}

} // namespace

std::vector<uint16_t> MakeSampleFrame565(size_t width, size_t height, uint32_t seed) {
    std::vector<uint16_t> pixels(width * height);
    uint32_t random = seed * 2654435761u + 1;
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            uint16_t colour = 0;
            const size_t band = y * 4 / (height == 0 ? 1 : height);
            if (band == 0) { // sky gradient
                colour = Rgb565(unsigned(x * 32 / width), unsigned(y % 64), 31);
            } else if (band == 3) { // ground, with speckles
                random = random * 1664525u + 1013904223u;
                // The top four bits are 0 for about one value in 16; those pixels take bits 8 to
                // 23 as their colour.
                colour = (random >> 28) == 0 ? uint16_t(random >> 8) : Rgb565(4, 40, 6);
            } else { // transparent backdrop with a tiled sprite
                // Sprites repeat every 48 columns and 32 rows.
                const size_t tx = x % (kTile * 3);
                const size_t ty = y % (kTile * 2);
                const bool inSprite = tx < kTile && ty < kTile;
                colour = inSprite
                             ? Rgb565(unsigned(tx * 2), unsigned((tx ^ ty) * 4), unsigned(ty * 2))
                             : 0;
            }
            pixels[y * width + x] = colour;
        }
    }
    return pixels;
}
