// The display device: a 640 by 480 16-bit back surface shown through the
// platform presenter.
#pragma once

// Creates or re-creates the device for the main window; false on failure.
bool GSI_DDInit(int x, int y, int width, int height, int bitsPerPixel);
// Recovery after the display was lost or the game was switched away from.
void GSI_DXRestore();
// Shows the back surface.
void GSI_DDPresent();
// Whether the device chose full screen ("Run in a Window" off).
bool GSI_DDIsFullScreen();
