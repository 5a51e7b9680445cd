// The test mode of the game program: the virtual clock (TYKELET_VIRTUAL_CLOCK)
// and a script of window messages sent at given ticks (TYKELET_SCRIPT, for
// example "20:focus-lost,30:focus-gained,50:close"), so a whole run is
// deterministic and needs nobody at the keyboard.
#pragma once

#include <string_view>

// Answers false (saying why on standard error) when the script is not
// understood.
bool ApplyTestModeFromEnvironment();

// Steps are "<tick>:<action>" with ticks in rising order; actions are
// "close", "focus-lost" and "focus-gained". Answers false when not understood.
bool LoadTestScript(std::string_view script);

// On the thread that runs ticks, outside the shell's locks: sends the
// messages of every step whose tick has come, waiting until each is handled.
void RunDueScriptSteps();
