// The languages the game ships in and the window title of each; the
// "Language" setting picks one at start.
#pragma once

#include "core/LanguageIndex.h"

#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr int32_t kLanguageCount = 9;

// Position of the language in the table (compared without regard to case,
// first match), or nothing for an unknown language.
std::optional<int32_t> FindLanguage(std::string_view language);
// index is 0 to kLanguageCount - 1.
const char* LanguageTitle(int32_t index);

// The title of the window; the chosen language's index is g_LanguageIndex.
extern const char* g_Title;

// Chooses the language of the setting; shows "Language type not recognised"
// and answers false when it is not in the table.
bool SelectLanguage(std::string_view language);
