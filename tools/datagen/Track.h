// Points on the board's track: a lap of 200 positions running through the
// centres of the 32 squares, so the tokens, their event animations and the
// camera films all drive the same road.
#pragma once

#include "Manifest.h"

#include <string_view>

namespace datagen {

struct Point {
    double x = 0;
    double y = 0;
};

inline constexpr int kLap = 200;

// Where position (any real number, taken modulo the lap) lies when every
// square stands at the position its attribute `key` gives ("path" for the
// tokens, "camera" for the films): on the straight line between the centres
// of the two squares that bracket it.
Point TrackPoint(const Manifest& manifest, std::string_view key, double position);

// The centre of a rectangle.
inline Point Centre(const Rect& rect) {
    return {(rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0};
}

} // namespace datagen
