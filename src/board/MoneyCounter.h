// The money counter on each player's wallet: up to three digits over a
// number panel, in the colour's sequence of "data/gfx/localisation/walnums.gas".
#pragma once

#include <array>
#include <cstdint>

class BoardModel;
struct Player;

inline constexpr int32_t kHiddenDigit = -1;

// The digits the counter's three sprites show for money, left to right,
// kHiddenDigit for a hidden sprite: no leading zeros, and 0 for money of 0
// or less.
std::array<int32_t, 3> CounterDigits(int32_t money);

// The panel and its three digits for the player's colour, placed for the
// chosen language and showing the player's money.
void LoadMoneyCounters(Player& player);
// Every player's counter shows its money.
void UpdateMoneyCounters(BoardModel& model);
// The panel, in the languages that draw it, then the shown digits.
void RenderMoneyCounters(const Player& player);
