// The haunted house's shared drawing pieces: regions of the game's own plan
// filled pixel for pixel (so art and rules agree), the walls with their lit
// top edge, and the ghost, as the backdrops and the animations both draw them.
#pragma once

#include "Canvas.h"
#include "Track.h"

#include <functional>

namespace datagen {

// Every pixel of rect for which inside(x, y) holds, in colour.
void FillWhere(Canvas& canvas, const Rect& rect, const std::function<bool(int, int)>& inside,
               Colour colour);
// The wall passages of the house (rooms 4 to 11) inside rect, lit along their top edge.
void PaintWalls(Canvas& canvas, const Rect& rect, int firstPassage, int lastPassage);
// A sheet ghost of the given size centred on centre; bob shifts the hem's waves.
void DrawGhost(Canvas& canvas, Point centre, double width, double height, double bob = 0);

} // namespace datagen
