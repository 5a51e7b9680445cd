// Built with AVX2 code generation; called only where the processor has it.
#include "platform/KeyedCopy.h"
#include "platform/KeyedCopyLoop.h"

#if defined(__x86_64__)

namespace platform {

void CopyKeyedRowsAvx2(uint16_t* dst, ptrdiff_t dstPitch, const uint16_t* src, ptrdiff_t srcPitch,
                       int32_t width, int32_t height, uint16_t key) {
    CopyKeyedRowsOf<32, 16>(dst, dstPitch, src, srcPitch, width, height, key);
}

} // namespace platform

#endif
