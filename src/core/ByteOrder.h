// Reading and writing 16- and 32-bit integers in a stated byte order: data
// files are little-endian, RNC block headers big-endian.
#pragma once

#include <cstdint>

// Reads single bytes, so p needs no alignment; the bytes 34 12 in hex give 0x1234.
inline uint16_t LoadLe16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t LoadLe32(const uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint16_t LoadBe16(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}
inline uint32_t LoadBe32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

inline void StoreLe16(uint8_t* p, uint16_t value) {
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}
inline void StoreLe32(uint8_t* p, uint32_t value) {
    StoreLe16(p, uint16_t(value));
    StoreLe16(p + 2, uint16_t(value >> 16));
}
inline void StoreBe16(uint8_t* p, uint16_t value) {
    p[0] = uint8_t(value >> 8);
    p[1] = uint8_t(value);
}
inline void StoreBe32(uint8_t* p, uint32_t value) {
    // The high half goes first: 0x12345678 is stored as 12 34 56 78.
    StoreBe16(p, uint16_t(value >> 16));
    StoreBe16(p + 2, uint16_t(value));
}
