#include "core/PortSettings.h"

#include "core/Settings.h"

bool g_Subtitles = false;

namespace {

// Linked in only with the code that reads it, so programs without the board
// keep to the game's own settings.
CSetting s_subtitles{&g_Subtitles, "Port", "Subtitles"};

} // namespace
