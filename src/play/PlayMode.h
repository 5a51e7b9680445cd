// The play floor in the running game: the game log and the robot, set up
// from the environment at start-up, the robot stepped after every tick.
#pragma once

// Reads TYKELET_GAMELOG and the robot's variables, opens the log and makes
// the robot. Answers false (saying why on standard error) when a value is not
// understood or the log cannot be opened.
bool ApplyPlayFromEnvironment();

// On the thread that runs ticks, after each tick: the robot's step, if one
// plays.
void RunRobotStep();

// Lets the robot go and closes the log, once ticks have stopped.
void ShutdownPlay();
