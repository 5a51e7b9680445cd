/*
 * Seeding spreads one double over a table of word pairs, and each step mixes two entries into one
 * that replaces the first. A draw returns what the previous step made, so seeding ends with a
 * step. Callers share one generator, so the order of their draws matters.
 */
#include "core/Random.h"

#include <bit>
#include <cmath>

namespace {

constexpr double kSeedOffset = 0.147328926107;
constexpr double kSeedShrink = 0.0817835148503;
constexpr double kSeedScale = 46.1063140045;
constexpr int kHighWordRotation = 27;
constexpr int kLowWordRotation = 19;

constinit CRanrotW s_generator;

} // namespace

uint32_t CRanrotW::Next() {
    const uint32_t value = m_output.low;
    Step();
    return value;
}

void CRanrotW::Step() {
    const Entry first = m_table[m_p1];
    const Entry second = m_table[m_p2];
    const Entry made{std::rotl(first.high, kHighWordRotation) + second.high,
                     std::rotl(first.low, kLowWordRotation) + second.low};
    m_table[m_p1] = made;
    m_output = {made.low, made.high | 0x80000000u};
    // Both indices move down together and wrap from 0 to 16, which keeps their distance.
    m_p1 = m_p1 == 0 ? kTableLength - 1 : m_p1 - 1;
    m_p2 = m_p2 == 0 ? kTableLength - 1 : m_p2 - 1;
}

void CRanrotW::Seed(double seed) {
    double s = seed < 0 ? kSeedOffset - seed : seed;
    // The chain starts below 1: a seed of 100 shrinks to about 8.18, then 0.669.
    while (s >= 1) {
        s *= kSeedShrink;
    }
    // Each of the table's 34 words, low then high per entry, takes the low
    // half of the bit pattern of the next value of the chain.
    for (Entry& entry : m_table) {
        for (uint32_t* word : {&entry.low, &entry.high}) {
            const double scaled = (std::sqrt(s) + kSeedOffset) * kSeedScale;
            s = scaled - std::floor(scaled);
            *word = static_cast<uint32_t>(std::bit_cast<uint64_t>(s));
        }
    }
    m_p1 = 0;
    m_p2 = kLag;
    Step();
}

uint32_t NextRandom() {
    return s_generator.Next();
}

void SeedRandom(double seed) {
    s_generator.Seed(seed);
}
