// The shell's tick counter: how many ticks the game has run. Message due
// values are counted in it.
#pragma once

#include <cstdint>

uint32_t GetTickCounter();
// Called once at the start of every tick; wraps at 2^32.
void AdvanceTickCounter();
