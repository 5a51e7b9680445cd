// RNC method 2 blocks whose every stream byte the format fixes (its worked
// examples), the standard packer's vectors, and a header builder for blocks
// made by hand.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace test {

struct RncExample {
    std::string_view name;
    std::string_view raw;
    std::vector<uint8_t> stream; // the bytes after the header
};

// A 38-byte text with every token kind, one literal, two literals and nothing.
const std::vector<RncExample>& RncExamples();

// A method 2 block around `stream`: sizes and both checksums from the bytes
// given, leeway 0.
std::vector<uint8_t> MakeRncBlock(std::span<const uint8_t> raw, std::span<const uint8_t> stream,
                                  uint8_t chunks = 1);

std::vector<uint8_t> Bytes(std::string_view text);

struct RncVector {
    std::vector<uint8_t> block;
    std::vector<uint8_t> raw;
};
// caseN.rnc and caseN.raw of the test data's vectors (2 and 4).
RncVector ReadRncVector(int number);

} // namespace test
