// The twenty chance cards and the deck they are drawn from: booth cards give
// a booth of a named pair, move cards send the token to a named square (one
// of them charging a sum for the loose-change pot first).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class CardType : int32_t { Booth = 0, Move = 1 };

struct ChanceCard {
    int32_t id; // also the sequence index of the card's picture
    CardType type;
    int32_t first;                 // booth card: the pair's first square; move card: the target
    int32_t second;                // booth card: the pair's second square; move card: the charge
    std::string_view announcement; // move card: its code in the presenter's "C_" line
};

inline constexpr int kChanceCardCount = 20;
inline constexpr int kDeckSize = 24;

// clang-format off
inline constexpr std::array<ChanceCard, kChanceCardCount> kChanceCards{{
    {0,  CardType::Booth, 14, 15, ""},
    {1,  CardType::Booth, 6,  7, ""},
    {2,  CardType::Move,  11, 0, "RC"},
    {3,  CardType::Move,  31, 0, "MR"},
    {4,  CardType::Move,  28, 0, "FW"},
    {5,  CardType::Booth, 18, 19, ""},
    {6,  CardType::Booth, 22, 23, ""},
    {7,  CardType::Booth, 27, 28, ""},
    {8,  CardType::Booth, 30, 31, ""},
    {9,  CardType::Booth, 2,  3, ""},
    {10, CardType::Booth, 11, 12, ""},
    {11, CardType::Move,  21, 0, "BR"},
    {12, CardType::Move,  8,  0, "FI"},
    {13, CardType::Move,  10, 3, "LU"}, // pays 3 into the pot, then goes to lunch
    {14, CardType::Move,  23, 0, "MG"},
    {15, CardType::Move,  24, 0, "WA"},
    {16, CardType::Move,  29, 0, "RR"},
    {17, CardType::Move,  14, 0, "HH"},
    {18, CardType::Move,  0,  0, "GG"},
    {19, CardType::Move,  13, 0, "GR"},
}};

// Cards 9, 10, 12 and 16 twice; more than half are move cards, so a draw
// always finds one to take.
inline constexpr std::array<int32_t, kDeckSize> kInitialDeck{
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 10, 11, 12, 12, 13, 14, 15, 16, 16, 17, 18, 19};
// clang-format on
