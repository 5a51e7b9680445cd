// Requests other units make of the render list: whole-screen redraws after
// something changed everything, and no drawing at all around full-screen
// video and dialogs. Both are used on the thread that runs ticks and frames.
#pragma once

#include <cstdint>

// Frames still to copy the whole backdrop; code that changes the whole
// screen sets it to GSI_kFullRedrawFrames.
extern int32_t g_GSIFullRedrawCount;
inline constexpr int32_t GSI_kFullRedrawFrames = 4;

extern bool g_GSIRenderSuspended;
