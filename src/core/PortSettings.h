// Settings of this port that the original game did not have, kept under a
// subkey of their own ("Port") apart from the game's settings.
#pragma once

// The presenter's lines are shown as text while he speaks; off by default.
extern bool g_Subtitles;
