#include "GSI/TgaImage.h"

#include "core/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kHeaderSize = 18;
constexpr size_t kFooterSize = 26;
constexpr char kSignature[] = "TRUEVISION-XFILE."; // with its terminating zero
constexpr uint8_t kTypeTrueColour = 2;
constexpr uint8_t kTypeRunLength = 10;
constexpr uint8_t kRightToLeftBit = 0x10;
constexpr uint8_t kTopToBottomBit = 0x20;
constexpr size_t kMaxRun = 128; // pixels of one run-length packet

uint32_t Expand5(uint32_t value) {
    return (value << 3) | (value >> 2);
}

// One stored pixel (B, G, R and A for 32 bits; A1R5G5B5 for 16) as 0xAARRGGBB.
uint32_t PixelAt(const uint8_t* p, size_t bytesPerPixel, int alphaBits) {
    switch (bytesPerPixel) {
    case 2: {
        const uint32_t v = LoadLe16(p);
        const uint32_t alpha = alphaBits > 0 && (v & 0x8000) != 0 ? 0xFF : 0;
        return alpha << 24 | Expand5((v >> 10) & 31) << 16 | Expand5((v >> 5) & 31) << 8 |
               Expand5(v & 31);
    }
    case 3:
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    default:
        return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
}

} // namespace

bool CTgaReader::ReadHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderSize) {
        return false;
    }
    const uint8_t* h = bytes.data();
    m_header = {h[0],  h[1], h[2], LoadLe16(h + 5), h[7], LoadLe16(h + 12), LoadLe16(h + 14),
                h[16], h[17]};
    m_newFormat = bytes.size() >= kHeaderSize + kFooterSize &&
                  std::memcmp(bytes.data() + bytes.size() - sizeof kSignature, kSignature,
                              sizeof kSignature) == 0;
    m_alphaBits = m_header.descriptor & 0x0F;
    m_topToBottom = (m_header.descriptor & kTopToBottomBit) != 0;
    m_rightToLeft = (m_header.descriptor & kRightToLeftBit) != 0;
    const uint8_t depth = m_header.bitsPerPixel;
    return m_header.colourMapType == 0 && (depth == 16 || depth == 24 || depth == 32) &&
           (m_header.imageType == kTypeTrueColour || m_header.imageType == kTypeRunLength) &&
           m_header.width > 0 && m_header.height > 0 &&
           uint64_t(m_header.width) * m_header.height <= kMaxPixels;
}

// The fewest data bytes that can hold count pixels: every one stored, or
// packets repeating 128 pixels each.
size_t CTgaReader::LeastDataBytes(size_t count) const {
    const size_t bytesPerPixel = m_header.bitsPerPixel / 8u;
    if (m_header.imageType == kTypeTrueColour) {
        return count * bytesPerPixel;
    }
    return (count + kMaxRun - 1) / kMaxRun * (1 + bytesPerPixel);
}

// The pixels in the order the file stores them; false when the data ends
// before the picture does. Uncompressed data holds them all (LeastDataBytes).
bool CTgaReader::Decode(std::span<const uint8_t> data, std::vector<uint32_t>& stored) const {
    const size_t bytesPerPixel = m_header.bitsPerPixel / 8u;
    const size_t count = stored.size();
    size_t pos = 0;
    if (m_header.imageType == kTypeTrueColour) {
        for (size_t i = 0; i < count; ++i, pos += bytesPerPixel) {
            stored[i] = PixelAt(data.data() + pos, bytesPerPixel, m_alphaBits);
        }
        return true;
    }
    // Packets may run across row ends; one reaching past the picture is cut.
    for (size_t i = 0; i < count;) {
        if (pos >= data.size()) {
            return false;
        }
        const uint8_t packet = data[pos++];
        const size_t run = std::min<size_t>((packet & (kMaxRun - 1)) + 1u, count - i);
        const bool repeat = (packet & 0x80) != 0;
        const size_t needed = (repeat ? 1 : run) * bytesPerPixel;
        if (data.size() - pos < needed) {
            return false;
        }
        for (size_t k = 0; k < run; ++k) {
            const size_t at = repeat ? pos : pos + k * bytesPerPixel;
            stored[i + k] = PixelAt(data.data() + at, bytesPerPixel, m_alphaBits);
        }
        pos += needed;
        i += run;
    }
    return true;
}

bool CTgaReader::Read(std::span<const uint8_t> bytes, GSI_Image32& picture) {
    picture = {};
    if (!ReadHeader(bytes)) {
        return false;
    }
    const size_t offset = kHeaderSize + m_header.idLength +
                          size_t(m_header.colourMapLength) * (m_header.colourMapEntryBits / 8u);
    if (offset > bytes.size()) {
        return false;
    }
    const int32_t width = m_header.width;
    const int32_t height = m_header.height;
    // Checked before the picture's memory is taken: a header alone cannot
    // make the reader clear a quarter of a gigabyte.
    const std::span<const uint8_t> data = bytes.subspan(offset);
    if (data.size() < LeastDataBytes(size_t(width) * size_t(height))) {
        return false;
    }
    std::vector<uint32_t> stored(size_t(width) * size_t(height));
    if (!Decode(data, stored)) {
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(stored.size());
    for (int32_t row = 0; row < height; ++row) {
        const int32_t outRow = m_topToBottom ? row : height - 1 - row;
        const uint32_t* from = stored.data() + size_t(row) * size_t(width);
        uint32_t* to = picture.pixels.data() + size_t(outRow) * size_t(width);
        if (m_rightToLeft) {
            std::reverse_copy(from, from + width, to);
        } else {
            std::copy(from, from + width, to);
        }
    }
    return true;
}
