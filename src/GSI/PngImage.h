// PNG files through libpng, in the two ways the engine reads them: image mode
// (any colour type, to 32-bit 0xAARRGGBB or to 16-bit 565 pixels) and raw
// mode (the stored row bytes untouched, for click maps). A corrupt file is a
// failed read, never a crash.
#pragma once

#include "platform/ImageLimits.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Colour types as stored in the header.
enum class PngColourType : uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    PngColourType colourType = PngColourType::Grey;
};

// One PNG, read once: Open, look at the header, then one of the two reads.
class CPngReader {
public:
    // Pictures with more pixels than this are refused when opened.
    static constexpr uint64_t kMaxPixels = platform::kMaxImagePixels;

    CPngReader();
    ~CPngReader();
    CPngReader(const CPngReader&) = delete;
    CPngReader& operator=(const CPngReader&) = delete;

    // Checks the signature and reads the header. The bytes must outlive the
    // reader. False for anything that is not a readable PNG header.
    bool Open(std::span<const uint8_t> bytes);

    const PngHeader& Header() const { return m_header; }
    // Bytes of one stored row.
    size_t RawRowBytes() const;

    // Raw mode: row i of the stored data at i * RawRowBytes(); rows must hold
    // height * RawRowBytes() bytes.
    bool ReadRaw(std::span<uint8_t> rows);
    // Image mode: 0xAARRGGBB (alpha 0 where the file has none), rows from the
    // top without padding; pixels must hold width * height words. Palettes
    // and grey are expanded, 16-bit channels cut to 8, the file's gamma
    // corrected for a display gamma of 2.2.
    bool ReadImage(std::span<uint32_t> pixels);

private:
    struct Decoder;
    std::unique_ptr<Decoder> m_decoder;
    PngHeader m_header;
};

template <typename Pixel>
struct PngPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Pixel> pixels;
};

// Whole-picture reads in image mode; false leaves picture empty.
bool ReadPngImage(std::span<const uint8_t> bytes, PngPicture<uint32_t>& picture);
bool ReadPngImage565(std::span<const uint8_t> bytes, PngPicture<uint16_t>& picture);
