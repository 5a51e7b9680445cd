// Small TGA and BMP files made in code from a 32-bit picture, in every
// layout the readers must undo.
#pragma once

#include "GSI/Image32.h"

#include <cstdint>
#include <string>

namespace test {

struct TgaLayout {
    int bitsPerPixel = 24; // 16 (A1R5G5B5), 24 or 32
    bool runLength = false;
    bool topToBottom = false;
    bool rightToLeft = false;
    int alphaBits = 0;
    bool footer = false; // the second version's footer
};

std::string EncodeTga(const GSI_Image32& picture, const TgaLayout& layout);

// The declared part of a bitmap with a 40-byte info header.
struct BmpHeader {
    int32_t width = 0;
    int32_t height = 0; // below 0: rows stored from the top
    uint16_t bitsPerPixel = 24;
    uint32_t compression = 0; // 0 none, 1 RLE8, 2 RLE4
    uint32_t colours = 0;     // palette entries written (all black)
};

// A bitmap file of that header and pixel data as given.
std::string BmpFile(const BmpHeader& header, const std::string& data);

// 24 bits, stored bottom to top with padded rows.
std::string EncodeBmp(const GSI_Image32& picture);

} // namespace test
