// Small pictures of the rides and the scenery, drawn into any rectangle, so
// the board, its ride animations and the films show the same ride.
#pragma once

#include "Canvas.h"

#include <string_view>

namespace datagen {

// stem: a ride stem of the board ("balloon" .. "merry") or "tree"; phase 0..1
// turns what a ride turns, so animations can move it. Unknown stems draw nothing.
void DrawPictogram(Canvas& canvas, std::string_view stem, const Rect& rect, double phase = 0);

} // namespace datagen
