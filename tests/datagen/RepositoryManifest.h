// The repository's manifest as the datagen tests read it, and what its click
// maps must hold at a pixel.
#pragma once

#include "Manifest.h"

#include <utility>
#include <vector>

namespace test {

// data/manifest, read once; a manifest that does not parse fails the test.
const datagen::Manifest& RepositoryManifest();

// The value a click map must hold at a pixel: the last of its areas over it, else 0.
int ExpectedArea(const datagen::FileRecord& map, const datagen::Manifest& manifest, int x, int y);

// The pixels worth probing for an area: its corners and centre, and one just
// outside it to the left and to the right, those on the 640 by 480 screen.
std::vector<std::pair<int, int>> AreaProbes(const datagen::Rect& rect);

} // namespace test
