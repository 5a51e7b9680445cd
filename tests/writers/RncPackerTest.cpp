// Our RNC method 2 packer: the blocks the format fixes byte for byte, and
// round trips through the decoder over inputs of every shape.
#include "RncPacker.h"

#include "Bytes.h"
#include "GSI/Rnc.h"
#include "SampleFrame.h"
#include "support/RncFixtures.h"

#include <functional>
#include <optional>
#include <random>

#include <gtest/gtest.h>

namespace {

// The C++ standard fixes the output of mt19937 for a given seed, so the size bounds are tested on
// the same bytes on every platform.
std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes) {
        byte = uint8_t(random());
    }
    return bytes;
}

// The pattern must not be empty, since its size is the divisor. The last copy is cut off at
// `size`.
std::vector<uint8_t> Repeated(std::string_view pattern, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = uint8_t(pattern[i % pattern.size()]);
    }
    return bytes;
}

// The most a block of incompressible input may take, header included.
size_t ExpansionBound(size_t size, size_t chunks) {
    // Allows one extra byte for every 8 of input, two per chunk and 16 spare. For 100000 bytes in
    // 9 chunks that is 112534 bytes plus the header.
    return kRncHeaderSize + size + size / 8 + 2 * chunks + 16;
}

} // namespace

TEST(PackM2, WritesTheBlocksTheFormatFixes) {
    for (const test::RncExample& example : test::RncExamples()) {
        SCOPED_TRACE(example.name);
        const std::vector<uint8_t> raw = test::Bytes(example.raw);
        std::vector<uint8_t> block = PackM2(raw);
        // Stops the test before bytes of a truncated header are indexed below.
        ASSERT_GE(block.size(), kRncHeaderSize);
        if (example.name == "text") {
            EXPECT_EQ(block[16], 3); // exact in-place need 1, plus 2
        }
        block[16] = 0; // the leeway is the packer's own choice
        EXPECT_EQ(block, test::MakeRncBlock(raw, example.stream));
    }
}

TEST(PackM2, RoundTripsThroughTheDecoder) {
    const std::vector<uint8_t> frame = Le16Bytes(MakeSampleFrame565(640, 480, 7));
    struct Case {
        const char* name;
        std::vector<uint8_t> input;
        size_t chunkSize;
        size_t maxPacked; // bound on the whole block
    };
    // Small chunks are the awkward row: 5000 bytes at 7 each would make 715 chunks, more than the
    // count byte can hold, so the packer has to enlarge them.
    const Case cases[]{
        {"empty", {}, kRncChunkSize, 20},
        {"one byte", {0x5A}, kRncChunkSize, 21},
        {"incompressible", RandomBytes(100000, 1), kRncChunkSize, ExpansionBound(100000, 9)},
        {"one long run", std::vector<uint8_t>(100000, 0xEE), kRncChunkSize, 1500},
        {"short repeats", Repeated("ab", 70001), kRncChunkSize, 1500},
        {"text with far repeats", Repeated("The quick brown fox jumps over the lazy dog. ", 50000),
         kRncChunkSize, 2000},
        {"one chunk exactly", RandomBytes(kRncChunkSize, 2), kRncChunkSize,
         ExpansionBound(kRncChunkSize, 1)},
        {"one byte past a chunk", Repeated("xyz", kRncChunkSize + 1), kRncChunkSize, 400},
        {"many small chunks", Repeated("matches cross chunks ", 5000), 7, 2500},
        {"a frame of pixels", frame, kRncChunkSize, frame.size() / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> block = PackM2(c.input, c.chunkSize);
        // A packer that stopped finding matches would still pass the round trip; this bound is
        // what catches it.
        EXPECT_LE(block.size(), c.maxPacked);
        // One byte more than needed, so that a block unpacking to too much shows up as a wrong
        // size, and so that the buffer is not empty for the empty input.
        std::vector<uint8_t> out(c.input.size() + 1);
        size_t unpacked = 0;
        size_t consumed = 0;
        ASSERT_EQ(UnpackM2(block, out, &unpacked, &consumed), RncStatus::Ok);
        EXPECT_EQ(consumed, block.size());
        out.resize(unpacked);
        EXPECT_TRUE(out == c.input);
        const std::optional<RncHeader> header = ParseRncHeader(block);
        ASSERT_TRUE(header);
        // One checksum covers the raw input, the other only the packed bytes behind the header.
        EXPECT_EQ(header->unpackedCrc, RncCrc16(c.input));
        EXPECT_EQ(header->packedCrc, RncCrc16(std::span(block).subspan(kRncHeaderSize)));
    }
}

// Only the unpacked data and the chunk count are compared with the standard block, not its bytes,
// because two packers may choose different matches for the same input.
TEST(PackM2, RepacksTheStandardVectors) {
    for (const int number : {2, 4}) {
        SCOPED_TRACE(number);
        const test::RncVector vector = test::ReadRncVector(number);
        const std::vector<uint8_t> block = PackM2(vector.raw);
        std::vector<uint8_t> out(vector.raw.size());
        ASSERT_EQ(UnpackM2(block, out, nullptr, nullptr), RncStatus::Ok);
        EXPECT_TRUE(out == vector.raw);
        const std::optional<RncHeader> standard = ParseRncHeader(vector.block);
        ASSERT_TRUE(standard);
        EXPECT_EQ(block[17], standard->chunkCount);
    }
}

TEST(PackM2, GrowsChunksToKeepTheirCountToOneByte) {
    const std::vector<uint8_t> input = RandomBytes(3000, 3);
    // A chunk size of 1 asks for 3000 chunks. 3000 / 255 rounds up to 12 bytes a chunk, and 3000 /
    // 12 gives the 250 expected in byte 17.
    const std::vector<uint8_t> block = PackM2(input, 1);
    EXPECT_EQ(block[17], 250); // at most 255 chunks: 12 bytes each, so 250
    EXPECT_LE(block.size(), ExpansionBound(input.size(), 250));
    std::vector<uint8_t> out(input.size());
    ASSERT_EQ(UnpackM2(block, out, nullptr, nullptr), RncStatus::Ok);
    EXPECT_TRUE(out == input);
}
