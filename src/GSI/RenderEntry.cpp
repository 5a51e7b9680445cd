/*
 * Takes a snapshot of a sprite's current frame, position, fade and clipping, and later blits from
 * that snapshot without reading the sprite again. Making an entry may first decode the frame, and
 * it yields an entry even when there is nothing to draw; drawing then skips one that holds no
 * frame. The screen rectangle is worked out separately from the live sprite, so it matches an
 * entry only if asked for before the sprite changes.
 */
#include "GSI/RenderEntry.h"

#include "GSI/Blitters.h"
#include "GSI/dd/DisplayState.h"
#include "core/ObjectPool.h"
#include "platform/Trace.h"

#include <algorithm>

namespace {

constinit CObjectPool<RenderEntry, 128> s_pool("RenderEntry");

constexpr uint32_t kTracedXAbove = 0x1000;

// The decoded frame the sprite shows now and what its header says; none for
// a frame the animation does not have or has not decoded.
struct ShownFrame {
    CFrame* frame = nullptr;
    const GSI_FrameInfo* info = nullptr;
};

ShownFrame FrameOf(const GSI_CSprite& sprite) {
    const GSI_CAnimation* animation = sprite.Animation();
    // The frame number is checked at full width before it is narrowed to 16 bits, so a large one
    // cannot wrap round to a valid index.
    if (animation == nullptr || sprite.m_frame >= animation->FrameCount()) {
        return {};
    }
    const uint16_t index = uint16_t(sprite.m_frame);
    return {animation->Frame(index), &animation->FrameInfo(index)};
}

int16_t ClampTo(int16_t value, int16_t limit) {
    return std::clamp<int16_t>(value, 0, limit);
}

} // namespace

void* RenderEntry::operator new(size_t size) {
    return s_pool.New(size);
}

void RenderEntry::operator delete(void* entry, size_t size) {
    s_pool.Delete(entry, size);
}

RenderEntry* GSI_MakeRenderEntry(GSI_CSprite& sprite) {
    RenderEntry* const entry = new RenderEntry;
    GSI_CAnimation* const animation = sprite.Animation();
    const uint8_t loading = sprite.DrawTimeLoading();
    // Must come before the FrameOf lookup below, which would otherwise find no frame and leave the
    // entry blank. A frame already decoded is not loaded again.
    if (animation != nullptr && loading != 0 && sprite.m_frame != kGas2NoFrame &&
        FrameOf(sprite).frame == nullptr) {
        animation->LoadFrames(sprite.m_frame, 1);
    }
    if (loading == 2) {
        entry->sprite.Reset(&sprite);
    }
    entry->frameIndex = sprite.m_frame;
    if (entry->frameIndex == kGas2NoFrame) {
        return entry;
    }
    const ShownFrame shown = FrameOf(sprite);
    if (shown.frame == nullptr) {
        return entry;
    }
    const GSI_FrameInfo& info = *shown.info;
    entry->alpha = info.alpha;
    entry->target = g_GSIDisplay.back.get();
    entry->m_xPos = info.xOffsetA + info.xOffsetB + sprite.m_xPos;
    entry->m_yPos = info.yOffsetA + info.yOffsetB + sprite.m_yPos;
    // The unsigned cast makes negative positions trace too: -1 becomes 0xFFFFFFFF.
    if (uint32_t(entry->m_xPos) > kTracedXAbove) {
        Trace("m_xPos > 0x1000 (%s)", sprite.Name().c_str());
    }
    entry->fadeMode = sprite.FadeMode();
    entry->fadeLevel = sprite.FadeLevel();
    entry->source = {0, 0, info.width, info.height};
    entry->destination = {entry->m_xPos, entry->m_yPos, entry->m_xPos + info.width,
                          entry->m_yPos + info.height};
    const platform::Rect screen = g_GSIDisplay.screen;
    entry->clip = GSI_ClipRects(entry->source, entry->destination, screen.Width(), screen.Height());
    if (entry->clip != GSI_ClipResult::Hidden) {
        entry->frame.Reset(shown.frame);
    }
    return entry;
}

GSI_DirtyRect GSI_SpriteScreenRect(const GSI_CSprite& sprite) {
    const ShownFrame shown = FrameOf(sprite);
    // Tests info rather than frame: a frame in range but not decoded still has a rectangle, though
    // its entry would draw nothing.
    if (shown.info == nullptr) {
        return {};
    }
    const GSI_FrameInfo& info = *shown.info;
    const platform::Rect screen = g_GSIDisplay.screen;
    const int16_t left = int16_t(sprite.m_xPos + info.xOffsetA + info.xOffsetB);
    const int16_t top = int16_t(sprite.m_yPos + info.yOffsetA + info.yOffsetB);
    const int16_t width = int16_t(screen.Width());
    const int16_t height = int16_t(screen.Height());
    // On a 640-wide screen, a left of -20 and a width of 50 give edges 0 and 30; a left of 700
    // puts both edges at 640, a rectangle of no width.
    return {ClampTo(left, width), ClampTo(top, height), ClampTo(int16_t(left + info.width), width),
            ClampTo(int16_t(top + info.height), height)};
}

void GSI_DrawRenderEntry(const RenderEntry& entry) {
    if (!entry.frame || entry.target == nullptr || entry.clip == GSI_ClipResult::Hidden) {
        return;
    }
    CFrame& frame = *entry.frame;
    platform::Surface& surface = *frame.m_surface;
    // An alpha frame whose stream is empty falls back to the colour-keyed copy, but only without a
    // fade; the fade branches go by the alpha flag alone.
    const bool stream = entry.alpha && !frame.m_alphaStream.empty();
    if (entry.fadeMode == GSI_FadeMode::None) {
        if (stream) {
            GSI_BlitStream(*entry.target, surface, frame.m_alphaStream, entry.source,
                           entry.destination, entry.clip, frame.m_flags);
        } else {
            GSI_DDBlt(*entry.target, &entry.destination, &surface, &entry.source,
                      GSI_DDBltOp::SourceColourKey);
        }
    } else if (entry.alpha) {
        GSI_BlitStreamFade(*entry.target, entry.destination, surface, entry.source, entry.fadeLevel,
                           frame.m_flags, frame.m_alphaStream, entry.clip);
    } else {
        GSI_BlendConstant(*entry.target, entry.destination, surface, entry.source, entry.fadeLevel);
    }
}
