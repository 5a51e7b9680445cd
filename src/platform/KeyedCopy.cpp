/*
 * Picks one of several builds of the same row loop by the active SIMD path; they differ only in
 * the register widths they hand to CopyKeyedRowsOf.
 */
#include "platform/KeyedCopy.h"

#include "platform/KeyedCopyLoop.h"
#include "platform/SimdPath.h"

namespace platform {

namespace {

using KeyedRowsCopy = void (*)(uint16_t*, ptrdiff_t, const uint16_t*, ptrdiff_t, int32_t, int32_t,
                               uint16_t);

// The scalar reference.
void CopyKeyedRowsScalar(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
                         int32_t width, int32_t height, uint16_t key) {
    CopyKeyedRowsOf<>(dst, dstPitch, src, srcPitch, width, height, key);
}

// By SimdPath.
constexpr KeyedRowsCopy kCopies[] = {
    &CopyKeyedRowsScalar,
#if defined(__x86_64__)
    &CopyKeyedRowsSse2,
    &CopyKeyedRowsAvx2,
#endif
};

} // namespace

#if defined(__x86_64__)
void CopyKeyedRowsSse2(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
                       int32_t width, int32_t height, uint16_t key) {
    // A 16-byte register holds 8 pixels, so rows of 7 or fewer take the scalar loop.
    CopyKeyedRowsOf<16>(dst, dstPitch, src, srcPitch, width, height, key);
}
#endif

void CopyKeyedRows(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
                   int32_t width, int32_t height, uint16_t key) {
    // The path's number is the index, so kCopies must keep the order of SimdPath, and where only
    // the scalar entry is built the path must be 0.
    kCopies[int(ActiveSimdPath())](dst, dstPitch, src, srcPitch, width, height, key);
}

} // namespace platform
