// Comparing setting values and names the way the game does: ASCII, without
// regard to case.
#pragma once

#include <string_view>

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
