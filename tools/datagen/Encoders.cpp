/*
 * Turns pixel and sample arrays into complete file images held in memory. The three PNG entry
 * points differ only in colour type, bytes per pixel and palette, and share one libpng routine
 * whose output a write callback collects. BMP and WAVE are laid out by hand with the Put helpers,
 * their size fields being computed before any pixel or sample is appended.
 */
#include "Encoders.h"

#include <string_view>

#include <png.h>

namespace datagen {

namespace {

// Low byte first, as BMP and WAVE require. Bits above 15 are dropped: 0x12345 is stored as 45 23.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    for (const char c : tag) {
        out.push_back(uint8_t(c));
    }
}

// libpng delivers its output in pieces; each is appended to the vector registered with
// png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes rows of bytesPerPixel bytes; palette is set for indexed images only.
std::vector<uint8_t> EncodePng(int width, int height, int colourType, const uint8_t* pixels,
                               int bytesPerPixel, const std::array<Rgb, 256>* palette) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a failure in a later call frees both structs
    // and yields an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 256> entries{};
    if (palette != nullptr) {
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i] = {(*palette)[i].r, (*palette)[i].g, (*palette)[i].b};
        }
        // Has to precede png_write_info, which writes the palette chunk ahead of the pixel data.
        png_set_PLTE(png, info, entries.data(), int(entries.size()));
    }
    png_write_info(png, info);
    for (int row = 0; row < height; ++row) {
        png_write_row(png, pixels + size_t(row) * width * bytesPerPixel);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

std::vector<uint8_t> EncodePngRgb(const RgbImage& image) {
    return EncodePng(image.width, image.height, PNG_COLOR_TYPE_RGB, image.rgb.data(), 3, nullptr);
}

std::vector<uint8_t> EncodePngRgba(const RgbaImage& image) {
    return EncodePng(image.width, image.height, PNG_COLOR_TYPE_RGBA, image.rgba.data(), 4, nullptr);
}

std::vector<uint8_t> EncodePngIndexed(const IndexedImage& image) {
    return EncodePng(image.width, image.height, PNG_COLOR_TYPE_PALETTE, image.index.data(), 1,
                     &image.palette);
}

std::vector<uint8_t> EncodeBmp(const RgbImage& image) {
    // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16.
    const uint32_t rowBytes = (uint32_t(image.width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * uint32_t(image.height);
    std::vector<uint8_t> out;
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, 54 + pixelBytes);
    PutU32(out, 0);
    // Offset of the pixels: a 14-byte file header plus the 40-byte info header.
    PutU32(out, 54);
    PutU32(out, 40); // BITMAPINFOHEADER
    PutU32(out, uint32_t(image.width));
    PutU32(out, uint32_t(image.height)); // positive: bottom-up rows
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0); // BI_RGB
    PutU32(out, pixelBytes);
    PutU32(out, 2835); // 72 dpi
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    for (int row = image.height - 1; row >= 0; --row) {
        const uint8_t* source = &image.rgb[size_t(row) * image.width * 3];
        for (int x = 0; x < image.width; ++x) {
            // BMP stores blue, green, red, so each triple is reversed.
            out.push_back(source[x * 3 + 2]);
            out.push_back(source[x * 3 + 1]);
            out.push_back(source[x * 3]);
        }
        // Adds the 0 to 3 padding bytes counted in rowBytes; without them the following rows would
        // shift.
        out.resize(out.size() + (rowBytes - uint32_t(image.width) * 3), 0);
    }
    return out;
}

std::vector<uint8_t> EncodeWave(std::span<const int16_t> samples, int rate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the data.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, uint32_t(rate));
    // Bytes per second at 2 bytes a sample: 22050 gives 44100.
    PutU32(out, uint32_t(rate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const int16_t sample : samples) {
        PutU16(out, uint16_t(sample));
    }
    return out;
}

} // namespace datagen
