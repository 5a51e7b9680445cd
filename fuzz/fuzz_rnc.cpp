// Unpacks any bytes as an RNC method 2 block into a buffer the size of the
// game's scratch buffer. Seeds: fuzz/make-seeds.
#include "GSI/Rnc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> out(614400);
    size_t unpacked = 0;
    size_t consumed = 0;
    if (UnpackM2({data, size}, out, &unpacked, &consumed) == RncStatus::Ok &&
        (unpacked > out.size() || consumed > size)) {
        __builtin_trap();
    }
    return 0;
}
