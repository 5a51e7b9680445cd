// The credits font: DejaVu Sans rasterised anti-aliased into the game's .fnt
// format.
#pragma once

#include "Generator.h"

namespace datagen {

// Maker of "font" records: first= and last= give the one code range, size=
// the pixel size and height= the line height.
std::string MakeFont(const FileRecord& file, const Context& context,
                     const std::filesystem::path& target);

} // namespace datagen
