// Truevision TGA pictures: uncompressed and run-length true-colour files
// (types 2 and 10) of 16, 24 or 32 bits, stored in any row and column order.
#pragma once

#include "GSI/Image32.h"
#include "platform/ImageLimits.h"

#include <cstdint>
#include <span>

struct TgaHeader {
    uint8_t idLength = 0;
    uint8_t colourMapType = 0;
    uint8_t imageType = 0;
    uint16_t colourMapLength = 0;
    uint8_t colourMapEntryBits = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t descriptor = 0;
};

class CTgaReader {
public:
    // Pictures with more pixels than this are refused.
    static constexpr uint64_t kMaxPixels = platform::kMaxImagePixels;

    // False for a file that is damaged, colour-mapped, of another type or
    // depth; picture is then left empty.
    bool Read(std::span<const uint8_t> bytes, GSI_Image32& picture);

    const TgaHeader& Header() const { return m_header; }
    // The file ends in the footer of the format's second version.
    bool IsNewFormat() const { return m_newFormat; }
    bool IsTopToBottom() const { return m_topToBottom; }
    bool IsRightToLeft() const { return m_rightToLeft; }
    int AlphaBits() const { return m_alphaBits; }

private:
    bool ReadHeader(std::span<const uint8_t> bytes);
    size_t LeastDataBytes(size_t count) const;
    bool Decode(std::span<const uint8_t> data, std::vector<uint32_t>& stored) const;

    TgaHeader m_header;
    bool m_newFormat = false;
    bool m_topToBottom = false;
    bool m_rightToLeft = false;
    int m_alphaBits = 0;
};
