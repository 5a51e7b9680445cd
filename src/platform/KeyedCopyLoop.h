// The colour-keyed copy of a rectangle's rows, written once for every
// register width and included by the file of each instruction set; the
// scalar loop is the reference, and the whole copy where rows are narrower
// than a register.
#pragma once

#include "platform/VectorLanes.h"

#include <cstddef>

namespace {

void CopyKeyedPixels(uint16_t* __restrict dst, const uint16_t* __restrict src, int32_t count,
                     uint16_t key) {
    for (int32_t i = 0; i < count; ++i) {
        dst[i] = src[i] != key ? src[i] : dst[i];
    }
}

// One row of at least one register. The last register may overlap the one
// before: copying a pixel twice gives the same result.
template <int kBytes>
void CopyKeyedVectors(uint16_t* __restrict dst, const uint16_t* __restrict src, int32_t count,
                      uint16_t key) {
    using L = VectorLanes<kBytes>;
    using Pixels = typename L::Pixels;
    const Pixels keys = L::Splat(key);
    const auto copy = [&](int32_t i) {
        const Pixels s = L::Load(src + i);
        L::Store(dst + i, s != keys ? s : L::Load(dst + i));
    };
    for (int32_t i = 0; i < count - L::kPixels; i += L::kPixels) {
        copy(i);
    }
    copy(count - L::kPixels);
}

// One row on the widest of the register widths (widest first) that it
// fills; false when it fills none.
template <int kWidest, int... kNarrower>
bool CopyKeyedRowVectorised(uint16_t* __restrict dst, const uint16_t* __restrict src, int32_t count,
                            uint16_t key) {
    if (count >= VectorLanes<kWidest>::kPixels) {
        CopyKeyedVectors<kWidest>(dst, src, count, key);
        return true;
    }
    if constexpr (sizeof...(kNarrower) > 0) {
        return CopyKeyedRowVectorised<kNarrower...>(dst, src, count, key);
    }
    return false;
}

// Rows at pitches in pixels; with no register width given, the scalar loop.
template <int... kBytes>
void CopyKeyedRowsOf(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
                     int32_t width, int32_t height, uint16_t key) {
    for (int32_t y = 0; y < height; ++y) {
        uint16_t* d = dst + y * dstPitch;
        const uint16_t* s = src + y * srcPitch;
        if constexpr (sizeof...(kBytes) > 0) {
            if (CopyKeyedRowVectorised<kBytes...>(d, s, width, key)) {
                continue;
            }
        }
        CopyKeyedPixels(d, s, width, key);
    }
}

} // namespace
