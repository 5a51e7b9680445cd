// Texts queued by the game's render callback and drawn by the render step
// after the sprites, each drawn box handed on for the dirty rectangles.
#pragma once

#include "GSI/Font.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

#include <cstdint>
#include <functional>
#include <string_view>

// Receives the box of each drawn text.
using GSI_DirtyRectSink = std::function<void(const platform::Rect&)>;

// Appends a request with its own copy of text; box null means the whole
// surface. The font and the surface must live until the texts are drawn.
void GSI_QueueText(CFont& font, platform::Surface& surface, int32_t x, int32_t y, uint32_t colour,
                   const platform::Rect* box, std::u16string_view text);

// Whether any text waits to be drawn.
bool GSI_HasQueuedTexts();

// Draws every request in queuing order, then frees them all. While dirty
// rectangles are on, addDirty (when given) receives the box of every text
// that drew something.
void GSI_DrawQueuedTexts(const GSI_DirtyRectSink& addDirty);
