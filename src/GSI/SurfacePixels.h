// Writing 32-bit pictures into surfaces of the display's pixel format: the
// scaled write of decoded images, the stretched copy of bitmaps, and the
// colour matching behind colour keys given as RGB.
#pragma once

#include "GSI/Image32.h"
#include "GSI/dd/DDResult.h"
#include "platform/Surface.h"

#include <cstdint>
#include <span>

// Fills the whole surface from the picture, nearest neighbour (a 320 by 240
// picture doubles into 640 by 480). Each channel keeps its top bits. When
// alpha is not empty each written pixel's alpha byte goes there in order; it
// must hold one byte per surface pixel. Answers DD_OK, or why not.
GSI_DDResult WritePixelsToSurface(const GSI_Image32& picture, platform::Surface& surface,
                                  std::span<uint8_t> alpha = {});

// Restores the surface and stretches the source rectangle of the bitmap over
// all of it; a source width or height of 0 means the bitmap's. The rectangle
// is kept inside the bitmap.
GSI_DDResult CopyBitmapToSurface(platform::Surface& surface, const GSI_Image32& bitmap,
                                 int32_t sourceX = 0, int32_t sourceY = 0, int32_t sourceWidth = 0,
                                 int32_t sourceHeight = 0);

// An RGB colour as the system gives it: 0x00BBGGRR.
using GSI_ColourRef = uint32_t;
inline constexpr GSI_ColourRef GSI_kNoColour = 0xFFFFFFFF;

// The surface's pixel value for colour; GSI_kNoColour answers the surface's
// first pixel as it is (0 when it cannot be locked).
uint32_t ColorMatch(platform::Surface& surface, GSI_ColourRef colour);
// Makes the match of colour the surface's colour key.
void SetColorKeyRGB(platform::Surface& surface, GSI_ColourRef colour);
