#include "PngChunks.h"

#include <algorithm>

#include <zlib.h>

namespace fuzz {

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kLengthBytes = 4;
constexpr size_t kTypeBytes = 4;
constexpr size_t kCrcBytes = 4;

uint32_t LoadBigEndian(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

void StoreBigEndian(uint8_t* bytes, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        bytes[i] = uint8_t(value >> (24 - 8 * i));
    }
}

} // namespace

std::vector<uint8_t> WithChunkCrcs(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> out(bytes.begin(), bytes.end());
    if (!std::ranges::equal(bytes.first(std::min(bytes.size(), sizeof kSignature)), kSignature)) {
        return out;
    }
    size_t at = sizeof kSignature;
    while (out.size() - at >= kLengthBytes + kTypeBytes + kCrcBytes) {
        const size_t length = LoadBigEndian(&out[at]);
        const size_t covered = kTypeBytes + length; // the CRC covers type and data
        if (out.size() - at - kLengthBytes - kCrcBytes < covered) {
            break;
        }
        uint8_t* typeAndData = &out[at + kLengthBytes];
        StoreBigEndian(typeAndData + covered,
                       uint32_t(crc32(0, typeAndData, static_cast<uInt>(covered))));
        at += kLengthBytes + covered + kCrcBytes;
    }
    return out;
}

} // namespace fuzz
