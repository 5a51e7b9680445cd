/*
 * Encodes a PngSpec as PNG bytes in memory through libpng. EncodePng creates the libpng structs
 * and the row pointers, Write hands over header, palette and rows, and Append collects the output
 * in a string. When libpng fails it jumps back into Write, which returns false; EncodePng frees
 * the structs and only then throws.
 */
#include "PngFixture.h"

#include <stdexcept>

#include <png.h>

namespace test {

namespace {

void Append(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// Empty but needed: given a null flush function, libpng may fall back to its own, which treats the
// io pointer as a FILE.
void Flush(png_structp) {}

// Kept free of objects with destructors: libpng leaves it by longjmp.
bool Write(png_structp png, png_infop info, const PngSpec& pngSpec, png_bytepp rows,
           std::string* out) {
    // setjmp gives 0 on the direct call and nonzero when a libpng error jumps back here.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, out, Append, Flush);
    png_set_IHDR(png, info, pngSpec.width, pngSpec.height, pngSpec.bitDepth, pngSpec.colourType,
                 pngSpec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!pngSpec.palette.empty()) {
        // Each entry takes three bytes, so 768 bytes make 256 entries.
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(pngSpec.palette.data()),
                     static_cast<int>(pngSpec.palette.size() / 3));
    }
    if (!pngSpec.paletteAlpha.empty()) {
        png_set_tRNS(png, info, pngSpec.paletteAlpha.data(),
                     static_cast<int>(pngSpec.paletteAlpha.size()), nullptr);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace

std::string EncodePng(const PngSpec& pngSpec) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The row size comes from the data: 921,600 bytes over 480 rows give 1,920 each. The test for
    // zero avoids a division by zero.
    const size_t rowBytes = pngSpec.height ? pngSpec.rows.size() / pngSpec.height : 0;
    std::vector<png_bytep> rows(pngSpec.height);
    // libpng takes pointers to non-const rows, hence a copy of the const spec's data.
    std::vector<uint8_t> data = pngSpec.rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = data.data() + i * rowBytes;
    }
    std::string out;
    const bool written = Write(png, info, pngSpec, rows.data(), &out);
    png_destroy_write_struct(&png, &info);
    if (!written) {
        throw std::runtime_error("libpng could not write the test image");
    }
    return out;
}

} // namespace test
