// The display device's state: one instance for the whole program, written by
// the device's operations and read by the engine units that draw (the back
// surface, the format flags, the frame time).
#pragma once

#include "GSI/dd/DDSurface.h"
#include "platform/Rect.h"
#include "platform/Sync.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One display driver the machine offers, in the order they were listed.
struct GSI_DDDriver {
    std::string description;
    std::string name;
};

struct GSI_CDisplayState {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 640;
    int32_t height = 480;
    platform::Rect screen{0, 0, 640, 480};

    bool fullScreen = false;
    bool exclusive = true;
    bool hardwareSurfaces = true;
    bool backInSystemMemory = false;
    bool pageFlipping = false;
    bool initialised = false;

    std::vector<GSI_DDDriver> drivers;
    std::optional<size_t> chosenDriver; // none: the first, the system's own

    // primary is the front buffer the window shows.
    GSI_SurfacePtr primary;
    GSI_SurfacePtr back;
    // The primary holds the back surface's picture as the last present
    // copied it, so a present may copy only what changed since; anything
    // else that draws on the primary clears this.
    bool primaryShowsBack = false;
    // The window takes its picture straight from the back surface: with one
    // thread both drawing and showing, the back surface holds the finished
    // frame whenever the window reads it. Anything that shows the primary
    // clears this.
    bool windowShowsBack = false;

    uint32_t frameTime = 0; // timeGetTime after the last present
    uint32_t elapsed = 0;   // ms the last frame took

    CCriticalSection presentLock;
};

extern GSI_CDisplayState g_GSIDisplay;
