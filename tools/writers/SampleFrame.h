// Frame-like test pictures: what a sprite frame of the game looks like to the
// packer (flat colour bands, gradients, a repeated small sprite and a little
// noise), deterministic for a seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<uint16_t> MakeSampleFrame565(size_t width, size_t height, uint32_t seed);
