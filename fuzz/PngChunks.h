// Mutated PNGs mostly stop at their first chunk whose CRC no longer matches:
// giving every chunk its right CRC lets a fuzzer reach what lies behind it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fuzz {

// The bytes with the CRC of every whole chunk after the signature rewritten;
// anything that is not a PNG, and a cut last chunk, are left as they are.
std::vector<uint8_t> WithChunkCrcs(std::span<const uint8_t> bytes);

} // namespace fuzz
