// The splash picture shown in the window from the moment the display is up
// until the game presents its first frame.
#pragma once

#include <string_view>

inline constexpr std::string_view GSI_kSplashPath = "data\\gfx\\localisation\\splash.bmp";

// Writes the bitmap at path into the front buffer and shows it; false (and
// nothing shown) when the display is not up or the file cannot be loaded.
bool GSI_ShowSplash(std::string_view path = GSI_kSplashPath);
