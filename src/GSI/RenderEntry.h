// RenderEntry: what the render step needs of one sprite for one frame, copied
// when the game adds the sprite, so the sprite may change or go before the
// frame is drawn. Entries come from a pool of 128-entry blocks.
#pragma once

#include "GSI/Clip.h"
#include "GSI/DirtyList.h"
#include "GSI/Frame.h"
#include "GSI/Sprite.h"
#include "core/WObject.h"
#include "platform/Rect.h"
#include "platform/Surface.h"

#include <cstddef>
#include <cstdint>

// Entry flags bit 0: the entry's screen rectangle is restored from the
// backdrop next time.
inline constexpr uint32_t GSI_kRenderDirty = 1;

struct RenderEntry {
    // The pool: a free list refilled 128 entries at a time ("RenderEntry::new()
    // Allocating %d objects"); freed entries go back to it.
    static void* operator new(size_t size);
    static void operator delete(void* entry, size_t size);

    RenderEntry* next = nullptr;
    uint32_t flags = 0;
    GSI_DirtyRect dirty;                // clamped to the screen; empty unless asked for
    WRef<GSI_CSprite> sprite;           // held for draw-time loading 2, released with the entry
    uint32_t frameIndex = kGas2NoFrame; // kGas2NoFrame: draws nothing
    platform::Surface* target = nullptr;
    WRef<CFrame> frame; // empty when not decoded or wholly off screen
    bool alpha = false;
    int32_t m_xPos = 0;
    int32_t m_yPos = 0;
    GSI_FadeMode fadeMode = GSI_FadeMode::None;
    uint8_t fadeLevel = 0;
    platform::Rect source;
    platform::Rect destination;
    GSI_ClipResult clip = GSI_ClipResult::Hidden;
};

// An entry for the sprite as it is now: its frame decoded first when the
// sprite loads at draw time, then clipped to the screen. The frame is held
// only when something of it is visible.
RenderEntry* GSI_MakeRenderEntry(GSI_CSprite& sprite);

// The screen rectangle of the sprite's frame at its position, unclipped and
// worked out in 16 bits, then clamped to the screen: what the entry covers.
GSI_DirtyRect GSI_SpriteScreenRect(const GSI_CSprite& sprite);

// Draws the entry into its target by fade and alpha: a colour-keyed copy, the
// alpha-stream blit, or a blend with the fade level.
void GSI_DrawRenderEntry(const RenderEntry& entry);
