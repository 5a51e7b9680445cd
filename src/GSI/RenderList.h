// The render list: the sprites the game adds during its render callback, two
// lists so the one drawn is never the one being filled, and the render step
// that rebuilds the back surface from the backdrop (only where things moved,
// with dirty rectangles on) and draws the list, the queued texts and the
// mouse pointer. Everything here runs on the thread that runs frames.
#pragma once

#include "GSI/DirtyList.h"
#include "GSI/RenderEntry.h"
#include "GSI/Sprite.h"

#include <cstdint>

// The pointer sprite drawn over everything else each frame, placed by the
// game; it clears this before deleting the sprite.
extern GSI_CSprite* g_GSIMousePointer;

// Appends an entry for a visible sprite with a frame to the list being
// filled. With dirty rectangles on and GSI_kRenderDirty in flags, the
// sprite's area is restored from the backdrop next frame. A sprite with
// draw-time loading 2 must be held by a counted reference: the entry takes
// one until it is freed.
void GSI_AddRenderEntry(GSI_CSprite& sprite, uint32_t flags);

struct GSI_RenderList {
    RenderEntry* head = nullptr;
    RenderEntry* tail = nullptr;
};

// Returns every entry to the pool, with its frame and sprite references.
void GSI_FreeRenderList(GSI_RenderList& list);
// Both lists, and the list being filled becomes list 0 (after surface loss).
void GSI_FreeRenderLists();

// The list being filled (index GSI_CurrentRenderList()) and the other one.
GSI_RenderList& GSI_RenderListAt(int index);
int GSI_CurrentRenderList();
// current = 1 - current.
void GSI_SwitchRenderLists();

// The region lists of the two back buffers (only list 0 without page flipping).
GSI_CDirtyList& GSI_DirtyListAt(int index);

// Delivers the render queue's due messages, then, unless rendering is
// suspended: restores the background, draws list[1 - current], the queued
// texts and the mouse pointer, noting what changed in the dirty list.
void GSI_RenderFrame();

// One whole render step: frees the list about to be filled (its entries are
// two frames old), lets addEntries fill it, draws it and presents the frame.
// A presented frame switches lists, so the next one fills the other.
void GSI_RenderStep(void (*addEntries)());
