// The clipping rule of the render list, shared with the blitters: a
// destination rectangle cut to the screen, its source cut by the same amounts.
#pragma once

#include "platform/Rect.h"

#include <cstdint>

enum class GSI_ClipResult : int32_t { Whole = 0, Cut = 1, Hidden = 2 };

// Clips destination to (0, 0, width, height) and moves each edge of source by
// what its destination edge lost. Hidden when nothing is left; the rectangles
// are then only partly adjusted and must not be drawn.
GSI_ClipResult GSI_ClipRects(platform::Rect& source, platform::Rect& destination, int32_t width,
                             int32_t height);
