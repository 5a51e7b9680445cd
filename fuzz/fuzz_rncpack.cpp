// Packs any bytes with our packer and unpacks them again with the game's
// decoder into a buffer of exactly the input's size; they must agree. Seeds:
// fuzz/make-seeds.
#include "GSI/Rnc.h"
#include "RncPacker.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks a chunk size, so chunk boundaries land everywhere.
    const size_t chunkSize = size > 0 ? size_t(data[0]) * 64 + 1 : kRncChunkSize;
    const std::vector<uint8_t> block = PackM2({data, size}, chunkSize);
    std::vector<uint8_t> out(size);
    size_t consumed = 0;
    if (UnpackM2(block, out, nullptr, &consumed) != RncStatus::Ok || consumed != block.size() ||
        (size > 0 && std::memcmp(out.data(), data, size) != 0)) {
        __builtin_trap();
    }
    return 0;
}
