// Built with AVX2 code generation; called only where the processor has it.
#include "platform/KeyedCopy.h"
#include "platform/KeyedCopyLoop.h"

#if defined(__x86_64__)

namespace platform {

int32_t CopyKeyedRowAvx2(uint16_t* __restrict dst, const uint16_t* __restrict src, int32_t count,
                         uint16_t key) {
    const int32_t wide = CopyKeyedVectors<32>(dst, src, count, key);
    return wide + CopyKeyedVectors<16>(dst + wide, src + wide, count - wide, key);
}

} // namespace platform

#endif
