// The chosen language's position in the shell's language table, set once at
// start; the board reads it for language-dependent layout.
#pragma once

#include <cstdint>

extern int32_t g_LanguageIndex;
