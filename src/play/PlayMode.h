// The play floor in the running game: the game log, the robot and recorded
// games, set up from the environment at start-up and stepped after every tick.
#pragma once

// Reads TYKELET_GAMELOG, the robot's variables, TYKELET_RECORD and
// TYKELET_REPLAY; opens the log, the recording or the replay (putting the
// recorded settings and saved game in place) and makes the robot. Answers
// false (saying why on standard error) when a value is not understood, a
// file cannot be opened or a replay's file is damaged.
bool ApplyPlayFromEnvironment();

// On the thread that runs ticks, after each tick and once before the first:
// the robot's step, or what a replay holds between two ticks.
void RunPlayStep();

// Once ticks have stopped: lets the robot go, closes the recording, the
// replay and the log and gives back the player's settings. Answers false
// when a replay stopped before its game did.
bool ShutdownPlay();
