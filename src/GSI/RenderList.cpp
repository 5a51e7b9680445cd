#include "GSI/RenderList.h"

#include "GSI/Backdrop.h"
#include "GSI/FullRedraw.h"
#include "GSI/TextQueue.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "core/Message.h"
#include "core/Settings.h"
#include "platform/Sync.h"

#include <array>
#include <memory>
#include <mutex>
#include <utility>

GSI_CSprite* g_GSIMousePointer = nullptr;

namespace {

struct RenderListState {
    std::array<GSI_RenderList, 2> lists;
    int current = 0;
    std::array<GSI_CDirtyList, 2> dirty;
    CCriticalSection lock; // filling and freeing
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

void RestoreBackground(GSI_CDirtyList& dirty) {
    if (g_DirtyRectangles && g_GSIFullRedrawCount == 0 && GSI_BackdropSurface() != nullptr) {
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
    AddIfDirty(dirty, GSI_SpriteScreenRect(*pointer));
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
    }
    GSI_DrawQueuedTexts(
        [&dirty](const platform::Rect& box) { AddIfDirty(dirty, ToDirtyRect(box)); });
    DrawMousePointer(dirty);
}

void GSI_RenderStep(void (*addEntries)()) {
    GSI_FreeRenderList(s_render.lists[size_t(s_render.current)]);
    addEntries();
    GSI_SwitchRenderLists();
    GSI_RenderFrame();
    GSI_SwitchRenderLists();
    if (GSI_DDPresent()) {
        GSI_SwitchRenderLists();
    }
}
