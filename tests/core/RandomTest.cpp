// The game's generator: fixed output for known seeds (every saved game's
// dice depend on it), determinism, and the unseeded state.
#include "core/Random.h"

#include <array>

#include <gtest/gtest.h>

namespace {

TEST(Random, KnownSeedsGiveTheseValues) {
    struct Case {
        // The seed is a double, so negative and fractional values are covered too.
        double seed;
        std::array<uint32_t, 4> first;
        uint32_t thousandth;
    };
    // Worked out once from the generator's definition by an independent
    // implementation.
    const Case cases[] = {
        {0.0, {0x95CD2438, 0x64F38560, 0x4540658D, 0xF304DBBE}, 0xB391B7A8},
        {1.0, {0x98FF728C, 0x663E21A6, 0x40E0A13A, 0x49F0C620}, 0x967B33F5},
        {12345.0, {0x3BD6EF70, 0x098470B2, 0xA8886458, 0xAEA432A2}, 0x8668082E},
        {4294967295.0, {0x3E437DFA, 0x2ED4769F, 0xCD63D0C8, 0xF8966B14}, 0xF7E751F2},
        {-2.5, {0xD48DC951, 0xBF37C854, 0x50E9DBBA, 0x3C4B5878}, 0x0A33A8F1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.seed);
        CRanrotW generator;
        generator.Seed(test.seed);
        std::array<uint32_t, 4> first{};
        for (uint32_t& value : first) {
            value = generator.Next();
        }
        EXPECT_EQ(first, test.first);
        // Four values are drawn already; i runs from 4 to 998 and discards 995 more, 999 in all,
        // so the next one is the thousandth.
        for (int i = 4; i < 999; ++i) {
            generator.Next();
        }
        EXPECT_EQ(generator.Next(), test.thousandth);
    }
}

TEST(Random, ReseedingRepeatsTheSequence) {
    std::array<uint32_t, 64> first{};
    std::array<uint32_t, 64> again{};
    // SeedRandom and NextRandom work on one shared generator, so the second seeding must wipe out
    // the state left by the 64 draws.
    SeedRandom(31337.0);
    for (uint32_t& value : first) {
        value = NextRandom();
    }
    SeedRandom(31337.0);
    for (uint32_t& value : again) {
        value = NextRandom();
    }
    EXPECT_EQ(first, again);

    // A generator of one's own gives the same values as the shared one for the same seed.
    CRanrotW separate;
    separate.Seed(31337.0);
    EXPECT_EQ(separate.Next(), first[0]);
}

TEST(Random, UnseededAnswersZero) {
    CRanrotW generator;
    // Without a seed Next keeps answering 0, and drawing does not bring the generator to life.
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(generator.Next(), 0u);
    }
}

} // namespace
