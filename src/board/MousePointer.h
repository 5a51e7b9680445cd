// The game's own mouse pointer: one sprite that the render step draws over
// everything, following the mouse.
#pragma once

// Makes "data/gfx/boardgfx/mouseptr.gas" the pointer, shown.
void CreateMousePointer();
// The render step lets go of it first, then the sprite goes.
void ReleaseMousePointer();
// To the mouse position, never closer than 6 pixels to the left and top.
void MoveMousePointer();
// Nothing without a pointer.
void ShowMousePointer(bool shown);
bool MousePointerShown();
