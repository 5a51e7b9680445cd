// The software blitters that draw frames onto the back surface: a whole frame
// blended with one weight, and frames drawn through their "SUTX" alpha stream,
// with or without a fade. Each display format has its own set.
#pragma once

#include "GSI/Clip.h"
#include "GSI/PixelFormat.h"
#include "platform/Surface.h"

#include <cstdint>
#include <span>

// Frame flags bit 0: the frame's colours are premultiplied by its alpha.
inline constexpr uint32_t GSI_kFramePremultiplied = 1;

// The rectangles are the render entry's clipped ones: sourceRect in the frame,
// destRect in the target, of equal size. Whatever they or the stream say,
// nothing outside the two surfaces or the stream's bytes is touched.

// Blends every frame pixel but colour 0 with weight level; a pixel equal to
// the one below it stays as it is.
void GSI_BlendConstant(platform::Surface& target, const platform::Rect& destRect,
                       platform::Surface& frame, const platform::Rect& sourceRect, uint8_t level);

// Draws the frame through its "SUTX" stream (a white box when the stream has
// no such header). Hidden draws nothing; otherwise the walk covers sourceRect.
void GSI_BlitStream(platform::Surface& target, platform::Surface& frame,
                    std::span<const uint8_t> stream, const platform::Rect& sourceRect,
                    const platform::Rect& destRect, GSI_ClipResult clip, uint32_t frameFlags);

// GSI_BlitStream with the frame faded to level.
void GSI_BlitStreamFade(platform::Surface& target, const platform::Rect& destRect,
                        platform::Surface& frame, const platform::Rect& sourceRect, uint8_t level,
                        uint32_t frameFlags, std::span<const uint8_t> stream, GSI_ClipResult clip);

// Picks the set the three blitters above use; 565 until the display calls it.
void GSI_SelectBlitters(GSI_DisplayFormat format);
