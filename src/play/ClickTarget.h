// Where on a click map a robot clicks: which areas the map holds, and one
// pixel of an area, chosen at random away from the area's edges where the
// area is large enough.
#pragma once

#include "core/Random.h"
#include "input/InputDevices.h"
#include "input/MouseControl.h"

#include <optional>
#include <vector>

// The areas present, in rising order; 0 (no area) is not one.
std::vector<int> AreasOf(const CMouseControl& map);

// nullopt when the map holds no pixel of area.
std::optional<InputPoint> PickPixelOf(const CMouseControl& map, int area, CRanrotW& random);
