// Small PNG files made in code, for tests of the readers: any colour type,
// bit depth, palette and transparency, written by libpng itself.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace test {

struct PngSpec {
    PngSpec(uint32_t w, uint32_t h, int type, int depth, std::vector<uint8_t> stored = {})
        : width(w), height(h), colourType(type), bitDepth(depth), rows(std::move(stored)) {}

    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = 3; // as stored: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int bitDepth = 8;
    std::vector<uint8_t> rows;         // the stored rows, packed, top first
    std::vector<uint8_t> palette;      // R, G, B per entry
    std::vector<uint8_t> paletteAlpha; // a tRNS chunk for palette images
    bool interlaced = false;
};

std::string EncodePng(const PngSpec& pngSpec);

inline std::span<const uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

} // namespace test
