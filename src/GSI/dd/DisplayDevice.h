// The display device: set-up for the game's window, shutdown, the restore
// after surfaces were lost, and the present of a finished frame. The state
// it keeps is in DisplayState.h, its surface operations in DDSurface.h.
#pragma once

#include "platform/Rect.h"

#include <vector>

// Creates or re-creates the device: the drivers (chosen in a dialog when
// "Choose DirectDraw Driver" is on), full screen unless "Run in a Window",
// the front and back surfaces, the pixel format and its blitters. Answers
// false without a main window or for anything but 640 by 480 at 16 bits;
// device failures are fatal.
bool GSI_DDInit(int x, int y, int width, int height, int bitsPerPixel);
// Releases the surfaces; the device is uninitialised afterwards.
void GSI_DDShutDown();
// Restores the front surface if it was lost, then the back surface.
void GSI_DDRestore();
// The whole recovery after surface loss, on the game thread while the
// application is active: render lists, surfaces, animations, backdrop.
void GSI_DXRestore();
// Shows the back surface (or a running screen transition's blend of it) and
// times the frame. Answers whether a frame was presented; the render step
// swaps its lists when it was. changed, when known, covers everything the
// back surface's picture changed by since the last present: while the
// primary still holds that present's picture, only those areas are copied.
bool GSI_DDPresent(const std::vector<platform::Rect>* changed = nullptr);
// A frame that shows nothing new is not presented again, but the frame time
// moves on as if it had been (sprite fades count on it).
void GSI_DDRepeatFrame();
// Hands the front buffer as it is to the window to show.
void GSI_DDShowFrontBuffer();
// Whether the device chose full screen, for the window to follow.
bool GSI_DDIsFullScreen();

// The driver dialog: a driver, the window choice and exclusive mode; Cancel
// keeps the previous choice.
void GSI_DDChooseDriver();
