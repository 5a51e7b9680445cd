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

void CopyKeyedRow(uint16_t* __restrict dst, const uint16_t* __restrict src, int32_t count,
                  uint16_t key) {
    int32_t i = kLoops[int(ActiveSimdPath())](dst, src, count, key);
    for (; i < count; ++i) {
        dst[i] = src[i] != key ? src[i] : dst[i];
    }
}

} // namespace platform
