// The backdrop: the one full-screen picture behind every screen, copied back
// into the back surface wherever something moved. Its path is kept so a
// display restore can load it again.
#pragma once

#include "platform/Rect.h"
#include "platform/Surface.h"

#include <cstdint>
#include <string_view>

// A new backdrop surface from the file; a file that cannot be loaded is fatal
// ("GSI_LoadBackdrop( %s ) failed to open", with a line saying the file is damaged when it is
// there). With dirty rectangles on, asks the render list for its region lists and four full
// redraws.
bool GSI_LoadBackdrop(std::string_view path, int32_t width, int32_t height);
// Paints the file into the existing backdrop surface. False when it failed
// (a PNG that cannot be read leaves the old picture and still answers true)
// or there is no backdrop; otherwise the path is remembered and four full
// redraws follow.
bool SetBackdrop(std::string_view path);
void ReleaseBackdrop();
// Copies source of the backdrop to dest of the back surface.
bool BlitBackdrop(const platform::Rect& source, const platform::Rect& dest);

// The backdrop surface (null when none), for the render list.
platform::Surface* GSI_BackdropSurface();
// Loads the remembered path into the backdrop again, after a display restore.
void GSI_ReloadBackdrop();
