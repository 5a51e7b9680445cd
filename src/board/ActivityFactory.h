// The board starts activities through this table of makers by activity
// type; the activities floor fills it at start-up. A type without a maker
// is not built: its ride plays as a ride without an activity.
#pragma once

#include "stage/BaseStage.h"

#include <cstdint>

// A new stage for the starting level (0 to 2) and the board's time in ms.
using ActivityMaker = BaseStage* (*)(int32_t level, uint32_t timeMs);

// none removes the type's maker.
void SetActivityMaker(int32_t type, ActivityMaker maker);
bool ActivityBuilt(int32_t type);
// None when the type is not built.
BaseStage* MakeActivity(int32_t type, int32_t level, uint32_t timeMs);
