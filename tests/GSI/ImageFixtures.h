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

// 24 bits, stored bottom to top with padded rows.
std::string EncodeBmp(const GSI_Image32& picture);

} // namespace test
