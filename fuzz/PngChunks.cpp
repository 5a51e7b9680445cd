/*
 * Copies the input and walks its chunks from the signature on, storing a fresh CRC behind each
 * whole one; input without the signature comes back unchanged.
 */
#include "PngChunks.h"

#include "core/ByteOrder.h"

#include <algorithm>

#include <zlib.h>

namespace fuzz {

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kLengthBytes = 4;
constexpr size_t kTypeBytes = 4;
constexpr size_t kCrcBytes = 4;

} // namespace

std::vector<uint8_t> WithChunkCrcs(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> out(bytes.begin(), bytes.end());
    if (!std::ranges::equal(bytes.first(std::min(bytes.size(), sizeof kSignature)), kSignature)) {
        return out;
    }
    size_t at = sizeof kSignature;
    while (out.size() - at >= kLengthBytes + kTypeBytes + kCrcBytes) {
        const size_t length = LoadBe32(&out[at]);
        const size_t covered = kTypeBytes + length; // the CRC covers type and data
        // The loop condition leaves at least 12 bytes here, so the subtraction cannot wrap,
        // however large the stored length.
        if (out.size() - at - kLengthBytes - kCrcBytes < covered) {
            break;
        }
        uint8_t* typeAndData = &out[at + kLengthBytes];
        StoreBe32(typeAndData + covered,
                  uint32_t(crc32(0, typeAndData, static_cast<uInt>(covered))));
        // A 13-byte IHDR at 8 has 17 covered bytes, so the next chunk starts at 8 + 4 + 17 + 4 =
        // 33.
        at += kLengthBytes + covered + kCrcBytes;
    }
    return out;
}

} // namespace fuzz
