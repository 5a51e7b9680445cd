// Fixed-width vectors of the compiler's vector extension, for pixel loops
// compiled once per instruction set. Everything here has internal linkage, so
// a file built for a wider set never lends its copy to the others.
#pragma once

#include <cstdint>

namespace {

typedef uint8_t VectorU8x8 __attribute__((vector_size(8)));
typedef uint8_t VectorU8x16 __attribute__((vector_size(16)));
typedef uint16_t VectorU16x8 __attribute__((vector_size(16)));
typedef uint16_t VectorU16x16 __attribute__((vector_size(32)));
typedef uint32_t VectorU32x4 __attribute__((vector_size(16)));
typedef uint32_t VectorU32x8 __attribute__((vector_size(32)));

// Unaligned loads and stores of one register of 16-bit pixels, of as many
// alpha bytes widened to 16 bits, and of pixel pairs as 32-bit words.
template <class U8, class U16, class U32>
struct VectorLanesOf {
    using Pixels = U16;
    using Pairs = U32;
    static constexpr int kPixels = int(sizeof(U16) / sizeof(uint16_t));

    static U16 Load(const void* p) {
        U16 v;
        __builtin_memcpy(&v, p, sizeof v);
        return v;
    }
    static U16 LoadWidened(const uint8_t* p) {
        U8 v;
        __builtin_memcpy(&v, p, sizeof v);
        return __builtin_convertvector(v, U16);
    }
    static U32 LoadPairs(const void* p) {
        U32 v;
        __builtin_memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(uint16_t* p, U16 v) { __builtin_memcpy(p, &v, sizeof v); }
    static void Store(uint16_t* p, U32 v) { __builtin_memcpy(p, &v, sizeof v); }
    static U16 Splat(uint32_t value) { return U16{} + uint16_t(value); }
    static U32 SplatPairs(uint32_t value) { return U32{} + value; }
};

// By register width in bytes: 16 for SSE2, 32 for AVX2.
template <int kBytes>
struct VectorLanes;
template <>
struct VectorLanes<16> : VectorLanesOf<VectorU8x8, VectorU16x8, VectorU32x4> {};
template <>
struct VectorLanes<32> : VectorLanesOf<VectorU8x16, VectorU16x16, VectorU32x8> {};

} // namespace
