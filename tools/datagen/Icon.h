// The game's icon for desktops, in the house style: a ferris wheel over the
// park with a player's car and a die before it, on a rounded tile.
#pragma once

#include <filesystem>
#include <string>

namespace datagen {

// The sizes written, in pixels, each drawn at its own size so small ones
// stay sharp.
inline constexpr int kIconSizes[] = {32, 48, 64, 128, 256};

// Writes folder/hicolor/<size>x<size>/apps/tykelet.png for every size, as
// an icon theme lays them out; answers an empty text or what went wrong.
std::string MakeIcons(const std::filesystem::path& folder);

} // namespace datagen
