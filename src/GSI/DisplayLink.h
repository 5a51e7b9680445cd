// What animations and sprites take from the display device: off-screen
// surfaces for frames and their lock, and the frame time fades run on.
#pragma once

#include "platform/Surface.h"

#include <cstdint>
#include <memory>

// A zeroed width x height surface with source colour key 0; frames with
// alpha live in system memory, where the blitters read them. Failure is fatal.
std::unique_ptr<platform::Surface> GSI_CreateFrameSurface(uint16_t width, uint16_t height,
                                                          bool systemMemory);

// The whole surface locked for writing, pitch in pixels; false when the lock
// failed.
struct GSI_Lock16 {
    uint16_t* pixels = nullptr;
    int32_t pitch = 0;
};
bool GSI_LockFrameSurface(platform::Surface& surface, GSI_Lock16& lock);
void GSI_UnlockFrameSurface(platform::Surface& surface);

// Milliseconds of the clock taken after each presented frame.
uint32_t GSI_FrameTime();
void GSI_SetFrameTime(uint32_t now);
