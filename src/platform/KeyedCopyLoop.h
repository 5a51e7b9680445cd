// The vectorised colour-keyed copy, written once for every register width;
// included by the file of each instruction set.
#pragma once

#include "platform/VectorLanes.h"

namespace {

template <int kBytes>
int32_t CopyKeyedVectors(uint16_t* __restrict dst, const uint16_t* __restrict src, int32_t count,
                         uint16_t key) {
    using L = VectorLanes<kBytes>;
    using Pixels = typename L::Pixels;
    const Pixels keys = L::Splat(key);
    if (count < L::kPixels) {
        return 0;
    }
    const auto copy = [&](int32_t i) {
        const Pixels s = L::Load(src + i);
        L::Store(dst + i, s != keys ? s : L::Load(dst + i));
    };
    // The last register may overlap the one before: copying a pixel twice
    // gives the same result.
    for (int32_t i = 0; i < count - L::kPixels; i += L::kPixels) {
        copy(i);
    }
    copy(count - L::kPixels);
    return count;
}

} // namespace
