// The keyboard and mouse as the game logic sees them: one set of devices
// (CInputDevices), polled once per tick into double buffers, so every query
// compares the two most recent polls, the older and the newer. The mouse
// position is the sum of the mouse's movements, clamped to the screen.
#pragma once

#include <cstdint>

struct InputPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// 1 when the devices were made, 0 when they already existed.
int CreateInput();
void ReleaseInput();

// Reads both devices; with clamp 1 keeps the position within 0..639, 0..479.
// Any device failure other than losing the focus is fatal.
void PollInput(int clamp);

// Each of these does nothing and answers 0, or (-1, -1) for the position,
// while no devices exist. Keys are DirectInput key codes (57 the space bar);
// buttons 0 left, 1 right, 2 middle, 3 first extra.

// 1 once for a key down at the older poll and up at the newer.
int KeyReleased(uint8_t key);
// The older poll's button byte: non-zero while it was down.
int IsButtonDown(int button);
// 1 when down at the older poll and up at the newer.
int ButtonReleased(int button);
// 1 when up at both polls.
int ButtonUp(int button);
InputPoint GetMousePosition();
void SetMousePosition(int32_t x, int32_t y);
// How many polls in this process have read the mouse. Mouse input fed to the
// platform layer is seen by the first read after it, so a feeder that waits
// for this count to move never piles up motion the game has not seen.
uint32_t MouseReadCount();
// Forgets both polls of both devices.
void ClearInput();
