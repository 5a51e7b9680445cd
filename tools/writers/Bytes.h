// Appending little-endian 16-bit values to byte vectors, the way data files
// hold them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

inline void AppendLe16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

inline void AppendLe16s(std::vector<uint8_t>& out, std::span<const uint16_t> values) {
    out.reserve(out.size() + 2 * values.size());
    for (const uint16_t value : values) {
        AppendLe16(out, value);
    }
}

inline std::vector<uint8_t> Le16Bytes(std::span<const uint16_t> values) {
    std::vector<uint8_t> out;
    AppendLe16s(out, values);
    return out;
}
