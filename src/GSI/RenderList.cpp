#include "GSI/RenderList.h"

#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/TextQueue.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "core/Message.h"
#include "core/Settings.h"
#include "platform/Sync.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

GSI_CSprite* g_GSIMousePointer = nullptr;

namespace {

// The mouse pointer as a frame showed it.
struct PointerShown {
    const GSI_CSprite* sprite = nullptr;
    const GSI_CAnimation* animation = nullptr;
    uint32_t frame = kGas2NoFrame;
    int32_t x = 0;
    int32_t y = 0;
    bool visible = false;
    bool operator==(const PointerShown&) const = default;
};

struct RenderListState {
    std::array<GSI_RenderList, 2> lists;
    int current = 0;
    std::array<GSI_CDirtyList, 2> dirty;
    CCriticalSection lock;  // filling and freeing
    bool presented = false; // the last frame drawn reached the screen
    PointerShown pointer;   // as the last frame drawn showed it
    // What the back surface's picture changed by since the last present.
    GSI_CDirtyList changed;
    bool changedWhole = true;
    std::vector<platform::Rect> changedRects; // kept for its storage
};

RenderListState s_render;

void AddIfDirty(GSI_CDirtyList& dirty, const GSI_DirtyRect& rect) {
    if (g_DirtyRectangles && !rect.IsEmpty()) {
        dirty.AddRect(rect);
    }
}

// Texts report boxes within their surface, so they fit 16 bits.
GSI_DirtyRect ToDirtyRect(const platform::Rect& box) {
    return {int16_t(box.left), int16_t(box.top), int16_t(box.right), int16_t(box.bottom)};
}

void NoteChanged(const GSI_DirtyRect& rect) {
    if (!rect.IsEmpty()) {
        s_render.changed.AddRect(rect);
    }
}

// An entry draws at most its clipped destination, which lies on the screen.
void NoteDrawn(const RenderEntry& entry) {
    if (entry.frame && entry.target != nullptr && entry.clip != GSI_ClipResult::Hidden) {
        const platform::Rect& screen = g_GSIDisplay.screen;
        const platform::Rect& area = entry.destination;
        NoteChanged(ToDirtyRect({std::max(area.left, screen.left), std::max(area.top, screen.top),
                                 std::min(area.right, screen.right),
                                 std::min(area.bottom, screen.bottom)}));
    }
}

void RestoreBackground(GSI_CDirtyList& dirty) {
    if (g_DirtyRectangles && g_GSIFullRedrawCount == 0 && GSI_BackdropSurface() != nullptr) {
        dirty.ForEach(NoteChanged);
        dirty.Restore();
        dirty.Clear();
        return;
    }
    // With dirty rectangles off the count stays at 1, so turning them on
    // again starts with one whole copy. It never goes below 0: a count left
    // negative would copy the whole screen for good.
    if (!g_DirtyRectangles) {
        g_GSIFullRedrawCount = 1;
    } else if (g_GSIFullRedrawCount > 0) {
        --g_GSIFullRedrawCount;
    }
    BlitBackdrop(g_GSIDisplay.screen, g_GSIDisplay.screen);
    s_render.changedWhole = true;
    if (g_DirtyRectangles) {
        dirty.Clear();
    }
}

void DrawMousePointer(GSI_CDirtyList& dirty) {
    GSI_CSprite* const pointer = g_GSIMousePointer;
    if (pointer == nullptr || !pointer->m_visible) {
        return;
    }
    const std::unique_ptr<RenderEntry> entry(GSI_MakeRenderEntry(*pointer));
    GSI_DrawRenderEntry(*entry);
    NoteDrawn(*entry);
    AddIfDirty(dirty, GSI_SpriteScreenRect(*pointer));
}

PointerShown CurrentPointer() {
    const GSI_CSprite* const pointer = g_GSIMousePointer;
    if (pointer == nullptr) {
        return {};
    }
    return {pointer,         pointer->Animation(), pointer->m_frame,
            pointer->m_xPos, pointer->m_yPos,      pointer->m_visible};
}

// The previous list still holds its frames, so a frame of this list at the
// same address is the same picture.
bool SameEntry(const RenderEntry& a, const RenderEntry& b) {
    return a.frame.Get() == b.frame.Get() && a.frameIndex == b.frameIndex && a.target == b.target &&
           a.flags == b.flags && a.alpha == b.alpha && a.m_xPos == b.m_xPos &&
           a.m_yPos == b.m_yPos && a.fadeMode == b.fadeMode && a.fadeLevel == b.fadeLevel &&
           a.source == b.source && a.destination == b.destination && a.clip == b.clip;
}

bool SameList(const GSI_RenderList& a, const GSI_RenderList& b) {
    const RenderEntry* x = a.head;
    const RenderEntry* y = b.head;
    for (; x != nullptr && y != nullptr; x = x->next, y = y->next) {
        if (!SameEntry(*x, *y)) {
            return false;
        }
    }
    return x == nullptr && y == nullptr;
}

// The list just filled would draw exactly what the screen shows: nothing
// to restore, no text, no transition, the same sprites and pointer as the
// last frame that was presented.
bool ShowsNothingNew() {
    return s_render.presented && g_GSIFullRedrawCount == 0 && !g_GSIRenderSuspended &&
           !g_GSIDisplay.backInSystemMemory && !GSI_HasQueuedTexts() &&
           CurrentPointer() == s_render.pointer &&
           SameList(s_render.lists[size_t(s_render.current)],
                    s_render.lists[size_t(1 - s_render.current)]);
}

} // namespace

void GSI_AddRenderEntry(GSI_CSprite& sprite, uint32_t flags) {
    if (!sprite.m_visible || sprite.m_frame == kGas2NoFrame) {
        return;
    }
    RenderEntry* const entry = GSI_MakeRenderEntry(sprite);
    entry->flags = flags;
    if (g_DirtyRectangles && (flags & GSI_kRenderDirty) != 0) {
        entry->dirty = GSI_SpriteScreenRect(sprite);
    }
    std::scoped_lock lock(s_render.lock);
    GSI_RenderList& list = s_render.lists[size_t(s_render.current)];
    (list.tail != nullptr ? list.tail->next : list.head) = entry;
    list.tail = entry;
}

void GSI_FreeRenderList(GSI_RenderList& list) {
    std::scoped_lock lock(s_render.lock);
    for (RenderEntry* entry = list.head; entry != nullptr;) {
        delete std::exchange(entry, entry->next);
    }
    list = {};
}

void GSI_FreeRenderLists() {
    std::scoped_lock lock(s_render.lock);
    for (GSI_RenderList& list : s_render.lists) {
        GSI_FreeRenderList(list);
    }
    s_render.current = 0;
    s_render.presented = false;
    s_render.changedWhole = true;
}

GSI_RenderList& GSI_RenderListAt(int index) {
    return s_render.lists.at(size_t(index));
}

int GSI_CurrentRenderList() {
    return s_render.current;
}

void GSI_SwitchRenderLists() {
    s_render.current = 1 - s_render.current;
}

GSI_CDirtyList& GSI_DirtyListAt(int index) {
    return s_render.dirty.at(size_t(index));
}

void GSI_RenderFrame() {
    g_RenderQueue.DeliverDue();
    platform::Surface* const back = g_GSIDisplay.back.get();
    if (g_GSIRenderSuspended || back == nullptr) {
        return;
    }
    const int drawn = 1 - s_render.current;
    GSI_CDirtyList& dirty = s_render.dirty[size_t(g_GSIDisplay.pageFlipping ? drawn : 0)];
    for (GSI_CDirtyList& list : s_render.dirty) {
        list.SetSurfaces(GSI_BackdropSurface(), back);
    }
    RestoreBackground(dirty);
    for (const RenderEntry* entry = s_render.lists[size_t(drawn)].head; entry != nullptr;
         entry = entry->next) {
        if ((entry->flags & GSI_kRenderDirty) != 0) {
            AddIfDirty(dirty, entry->dirty);
        }
        GSI_DrawRenderEntry(*entry);
        NoteDrawn(*entry);
    }
    GSI_DrawQueuedTexts([&dirty](const platform::Rect& box) {
        AddIfDirty(dirty, ToDirtyRect(box));
        NoteChanged(ToDirtyRect(box));
    });
    DrawMousePointer(dirty);
}

void GSI_RenderStep(void (*addEntries)()) {
    GSI_FreeRenderList(s_render.lists[size_t(s_render.current)]);
    addEntries();
    g_RenderQueue.DeliverDue();
    if (ShowsNothingNew()) {
        // The screen stays as it is; the next frame fills this list again
        // and compares with the one shown.
        GSI_DDRepeatFrame();
        return;
    }
    s_render.pointer = CurrentPointer();
    GSI_SwitchRenderLists();
    GSI_RenderFrame();
    GSI_SwitchRenderLists();
    std::vector<platform::Rect>& changed = s_render.changedRects;
    changed.clear();
    if (!s_render.changedWhole) {
        s_render.changed.ForEach(
            [&](const GSI_DirtyRect& rect) { changed.push_back(rect.ToRect()); });
    }
    s_render.presented = GSI_DDPresent(s_render.changedWhole ? nullptr : &changed);
    if (s_render.presented) {
        s_render.changed.Clear();
        s_render.changedWhole = false;
        GSI_SwitchRenderLists();
    }
}
