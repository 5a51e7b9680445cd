// RNC method 2 packer for our tools and tests: greedy matches found over hash
// chains, written so that any standard method 2 decoder accepts the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Input bytes per chunk, as the reference packer closes them.
inline constexpr size_t kRncChunkSize = 12288;

// One whole block (header and stream) holding `input`. Chunks are grown past
// `chunkSize` when more than 255 would be needed. Answers an empty vector for
// input of 4 GiB or more, which the header cannot describe.
std::vector<uint8_t> PackM2(std::span<const uint8_t> input, size_t chunkSize = kRncChunkSize);
