// Click maps: 640 by 480 palette PNGs whose pixel index is the area number,
// painted from the places the backdrops and sprites are drawn from.
#pragma once

#include "Encoders.h"
#include "Generator.h"

namespace datagen {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The map of a "map" record: its areas in order, later ones over earlier ones.
IndexedImage PaintClickMap(const FileRecord& file, const Manifest& manifest);

std::string MakeClickMap(const FileRecord& file, const Context& context,
                         const std::filesystem::path& target);

} // namespace datagen
