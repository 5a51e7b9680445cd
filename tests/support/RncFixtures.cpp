/*
 * Supplies RNC data for tests in three ways: short streams written out as bytes, blocks built by
 * putting a header before a given stream, and packed and raw file pairs read from the test data.
 */
#include "RncFixtures.h"

#include "GSI/Rnc.h"
#include "TestSupport.h"
#include "core/ByteOrder.h"

namespace test {

const std::vector<RncExample>& RncExamples() {
    static const std::vector<RncExample> examples{
        {"text",
         "ABCDEFGHIJKLABCDEFGHIJKL-zzzzz+JKL=zz.",
         {0x2E, 0x1E, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C,
          0x04, 0x0B, 0x20, 0x2D, 0x7A, 0x00, 0x2B, 0xE3, 0x09, 0x3D, 0x3C, 0x06, 0x2E, 0x00}},
        {"one", "A", {0x1E, 0x41, 0x00}},
        {"two", "AB", {0x0F, 0x41, 0x42, 0x00, 0x00}},
        {"empty", "", {0x3C, 0x00}},
    };
    return examples;
}

std::vector<uint8_t> MakeRncBlock(std::span<const uint8_t> raw, std::span<const uint8_t> stream,
                                  uint8_t chunks) {
    // The resize fills the rest of the header with zeros, and byte 16 is left that way.
    std::vector<uint8_t> block{'R', 'N', 'C', kRncMethod2};
    block.resize(kRncHeaderSize);
    // Sizes are big-endian, unpacked first: the example "one" stores 1 and then 3.
    StoreBe32(&block[4], uint32_t(raw.size()));
    StoreBe32(&block[8], uint32_t(stream.size()));
    // The checksums follow in the same order, raw bytes before stream bytes.
    StoreBe16(&block[12], RncCrc16(raw));
    StoreBe16(&block[14], RncCrc16(stream));
    block[17] = chunks;
    block.insert(block.end(), stream.begin(), stream.end());
    return block;
}

std::vector<uint8_t> Bytes(std::string_view text) {
    // Each char becomes the uint8_t with the same bits, so values above 0x7F survive.
    return {text.begin(), text.end()};
}

RncVector ReadRncVector(int number) {
    const std::string stem = "rnc-vectors/case" + std::to_string(number);
    return {Bytes(ReadFileBytes(TestData(stem + ".rnc"))),
            Bytes(ReadFileBytes(TestData(stem + ".raw")))};
}

} // namespace test
