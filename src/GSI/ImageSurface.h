// Image files into surfaces: a new surface of the picture's size, or an
// existing one the picture is scaled or stretched to.
#pragma once

#include "GSI/dd/DDSurface.h"

#include <cstdint>
#include <string_view>

// The bitmap could not be loaded.
inline constexpr int32_t E_FAIL = -0x4000;

// A bitmap is loaded at width by height (0 for its own size); PNG and TGA
// pictures keep theirs. Null for any failure, and for pictures larger than a
// surface can be.
GSI_SurfacePtr LoadImageSurface(std::string_view path, int32_t width, int32_t height,
                                bool systemMemory);

// Bitmap: 0, E_FAIL when it cannot be loaded, or the copy's failure. TGA: 0,
// or 1 on failure. PNG: 0 whether or not it was read (the surface then keeps
// what it had). Other kinds: 1.
int32_t LoadImageIntoSurface(std::string_view path, platform::Surface& surface);
// The same, telling whether the surface now holds the file's whole picture.
int32_t LoadImageIntoSurface(std::string_view path, platform::Surface& surface, bool& written);
