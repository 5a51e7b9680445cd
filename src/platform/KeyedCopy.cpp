#include "platform/KeyedCopy.h"

#include "platform/SimdPath.h"

#if defined(__x86_64__)
#include "platform/KeyedCopyLoop.h"
#endif

namespace platform {

namespace {

using KeyedRowLoop = int32_t (*)(uint16_t* __restrict, const uint16_t* __restrict, int32_t,
                                 uint16_t);

int32_t CopyNone(uint16_t*, const uint16_t*, int32_t, uint16_t) {
    return 0;
}

// By SimdPath.
constexpr KeyedRowLoop kLoops[] = {
    &CopyNone,
#if defined(__x86_64__)
    &CopyKeyedRowSse2,
    &CopyKeyedRowAvx2,
#endif
};

} // namespace

#if defined(__x86_64__)
int32_t CopyKeyedRowSse2(uint16_t* __restrict dst, const uint16_t* __restrict src, int32_t count,
                         uint16_t key) {
    return CopyKeyedVectors<16>(dst, src, count, key);
}
#endif

void CopyKeyedRows(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
                   int32_t width, int32_t height, uint16_t key) {
    const KeyedRowLoop vectors = kLoops[int(ActiveSimdPath())];
    for (int32_t y = 0; y < height; ++y) {
        uint16_t* __restrict d = dst + y * dstPitch;
        const uint16_t* __restrict s = src + y * srcPitch;
        for (int32_t i = vectors(d, s, width, key); i < width; ++i) {
            d[i] = s[i] != key ? s[i] : d[i];
        }
    }
}

} // namespace platform
