/*
 * Encodes pictures into TGA and BMP bytes, held in a string. Both encoders turn pixels into bytes
 * with the same helper, in the order the file stores them, and put them after a header written low
 * byte first. The bitmap header can also be written on its own terms, with sizes that do not match
 * the data, for files a reader must refuse.
 */
#include "ImageFixtures.h"

#include <vector>

namespace test {

namespace {

// Bits above the low sixteen are dropped.
void Put16(std::string& out, uint32_t value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Bytes of one pixel, blue first. 24 bits lose the alpha; 16 bits keep its top bit. 0xFFFF8040 at
// 16 bits gives alpha 1, red 31, green 16, blue 8, which is 0xFE08, stored as 08 FE.
std::string TgaPixel(uint32_t argb, int bitsPerPixel) {
    std::string out;
    const uint32_t r = (argb >> 16) & 0xFF;
    const uint32_t g = (argb >> 8) & 0xFF;
    const uint32_t b = argb & 0xFF;
    if (bitsPerPixel == 16) {
        Put16(out, (argb >> 31) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        return out;
    }
    out += char(b);
    out += char(g);
    out += char(r);
    if (bitsPerPixel == 32) {
        out += char(argb >> 24);
    }
    return out;
}

// Repeat packets for runs, literal packets between them; packets run across
// row ends.
std::string RunLength(const std::vector<std::string>& pixels) {
    std::string out;
    for (size_t i = 0; i < pixels.size();) {
        size_t run = 1;
        // A packet holds at most 128 pixels because its count is stored less one in seven bits;
        // the eighth marks a repeat.
        while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i]) {
            ++run;
        }
        if (run > 1) {
            out += char(0x80 | (run - 1));
            out += pixels[i];
            i += run;
            continue;
        }
        size_t literal = 1;
        // A literal stops before a pixel that equals its successor, leaving that pair to a repeat
        // packet. The last pixel has no successor and is taken.
        while (
            i + literal < pixels.size() && literal < 128 &&
            (i + literal + 1 >= pixels.size() || pixels[i + literal] != pixels[i + literal + 1])) {
            ++literal;
        }
        out += char(literal - 1);
        for (size_t k = 0; k < literal; ++k) {
            out += pixels[i + k];
        }
        i += literal;
    }
    return out;
}

} // namespace

std::string EncodeTga(const GSI_Image32& picture, const TgaLayout& layout) {
    std::string out;
    out += char(0);                         // no image id
    out += char(0);                         // no colour map
    out += char(layout.runLength ? 10 : 2); // true colour
    out += std::string(5, '\0');            // colour map fields (no map)
    Put16(out, 0);                          // x origin
    Put16(out, 0);                          // y origin
    Put16(out, uint32_t(picture.width));
    Put16(out, uint32_t(picture.height));
    out += char(layout.bitsPerPixel);
    out +=
        char(layout.alphaBits | (layout.rightToLeft ? 0x10 : 0) | (layout.topToBottom ? 0x20 : 0));

    // Pixels are encoded before they are packed, so runs are found among stored bytes: colours
    // that differ just in alpha form one run at 24 bits.
    std::vector<std::string> stored;
    for (int32_t row = 0; row < picture.height; ++row) {
        const int32_t y = layout.topToBottom ? row : picture.height - 1 - row;
        for (int32_t column = 0; column < picture.width; ++column) {
            const int32_t x = layout.rightToLeft ? picture.width - 1 - column : column;
            stored.push_back(
                TgaPixel(picture.pixels[size_t(y * picture.width + x)], layout.bitsPerPixel));
        }
    }
    if (layout.runLength) {
        out += RunLength(stored);
    } else {
        for (const std::string& pixel : stored) {
            out += pixel;
        }
    }
    if (layout.footer) {
        // The footer is 26 bytes: eight zero bytes, the 17-character signature and a closing zero.
        out += std::string(8, '\0');
        out += std::string("TRUEVISION-XFILE.", 17) + '\0';
    }
    return out;
}

// Nothing is checked against the data. A negative height is written as its two's complement bits.
std::string BmpFile(const BmpHeader& header, const std::string& data) {
    constexpr uint32_t kHeadersBytes = 14 + 40;
    const uint32_t dataAt = kHeadersBytes + 4 * header.colours;
    std::string out = "BM";
    Put32(out, dataAt + uint32_t(data.size()));
    Put32(out, 0);
    Put32(out, dataAt);
    Put32(out, 40);
    Put32(out, uint32_t(header.width));
    Put32(out, uint32_t(header.height));
    Put16(out, 1);
    Put16(out, header.bitsPerPixel);
    Put32(out, header.compression);
    Put32(out, uint32_t(data.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, header.colours);
    Put32(out, 0);
    out.append(4 * size_t(header.colours), '\0');
    return out + data;
}

std::string EncodeBmp(const GSI_Image32& picture) {
    // Rows are padded to a multiple of four bytes: three pixels take 9 bytes and are stored as 12.
    const uint32_t rowBytes = (uint32_t(picture.width) * 3 + 3) & ~3u;
    std::string data;
    for (int32_t y = picture.height - 1; y >= 0; --y) {
        std::string row;
        for (int32_t x = 0; x < picture.width; ++x) {
            row += TgaPixel(picture.pixels[size_t(y * picture.width + x)], 24);
        }
        row.resize(rowBytes, '\0');
        data += row;
    }
    return BmpFile({picture.width, picture.height, 24, 0, 0}, data);
}

} // namespace test
