// The game's one pseudo-random generator (RANROT type W). Every die roll and
// random choice takes one value, reduced modulo its range by the caller.
#pragma once

#include <array>
#include <cstdint>

// One generator state. An unseeded state (all zero) answers 0 for ever.
class CRanrotW {
public:
    // Answers the current output, then steps.
    uint32_t Next();
    // Rebuilds the whole state from seed and steps once.
    void Seed(double seed);

private:
    struct Entry {
        uint32_t low = 0;
        uint32_t high = 0;
    };
    static constexpr int kTableLength = 17;
    static constexpr int kLag = 10;

    void Step();

    std::array<Entry, kTableLength> m_table{};
    Entry m_output{};
    int m_p1 = 0; // entry indices of the two lags
    int m_p2 = 0;
};

// The process-wide generator.
uint32_t NextRandom();
void SeedRandom(double seed);
