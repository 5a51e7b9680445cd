/*
 * Keeps a doubly linked list of animations between two permanent sentinels, so a path already
 * listed is shared instead of loaded again. Get searches through Query and, when that finds
 * nothing, creates, links and loads; RestoreAll and UnlinkAll walk the same links through ForEach.
 * The links own nothing: an animation lives by the references its holders keep.
 */
#include "GSI/AnimationManager.h"

#include "platform/Trace.h"

#include <string>

GSI_CAnimationManager g_GSIAnimManager;

GSI_CAnimationManager::GSI_CAnimationManager()
    : m_start(new GSI_CAnimation(kStartName)), m_end(new GSI_CAnimation(kEndName)) {
    m_start->m_next = m_end.Get();
    m_end->m_previous = m_start.Get();
}

// Runs at program end, when the trace sink may already be gone: the list is
// emptied without RemoveAll's trace line. A sentinel still held by the
// sprite manager's sentinels must not point at the other one.
GSI_CAnimationManager::~GSI_CAnimationManager() {
    UnlinkAll();
    m_start->m_next = nullptr;
    m_end->m_previous = nullptr;
}

WRef<GSI_CAnimation> GSI_CAnimationManager::Get(std::string_view path, bool forceNew) {
    if (!forceNew) {
        if (GSI_CAnimation* listed = Query(path)) {
            return WRef<GSI_CAnimation>(listed);
        }
    }
    WRef<GSI_CAnimation> animation(new GSI_CAnimation(path));
    // Goes in at the head, so after a forced Get a later Query meets this one before an older
    // animation of the same path.
    Link(*animation);
    animation->Load(path);
    return animation;
}

GSI_CAnimation* GSI_CAnimationManager::Query(std::string_view path) const {
    for (GSI_CAnimation* animation = m_start.Get(); animation != nullptr;
         animation = animation->m_next) {
        if (animation->Path() == path) {
            return animation;
        }
    }
    const std::string text(path);
    Trace("GSI_CAnimationManager::Query( %s ) not found", text.c_str());
    return nullptr;
}

void GSI_CAnimationManager::RestoreAll() {
    ForEach([](GSI_CAnimation& animation) {
        for (uint16_t frame = 0; frame < animation.FrameCount(); ++frame) {
            // An empty slot is skipped, so restoring decodes no frame that was not decoded before.
            if (animation.Frame(frame) != nullptr) {
                animation.ReleaseFrames(frame, 1);
                animation.LoadFrames(frame, 1);
            }
        }
    });
}

void GSI_CAnimationManager::RemoveAll() {
    Trace("GSI_CAnimationManager::RemoveAll()");
    UnlinkAll();
}

void GSI_CAnimationManager::Link(GSI_CAnimation& animation) {
    GSI_CAnimation* const first = m_start->m_next;
    animation.m_previous = m_start.Get();
    animation.m_next = first;
    first->m_previous = &animation;
    m_start->m_next = &animation;
}

void GSI_CAnimationManager::UnlinkAll() {
    ForEach([](GSI_CAnimation& animation) {
        // ForEach has already read the next link, so clearing it here does not cut the walk short.
        animation.m_next = nullptr;
        animation.m_previous = nullptr;
    });
    // Joining the sentinels again leaves an empty list that Link and ForEach can use without null
    // checks.
    m_start->m_next = m_end.Get();
    m_end->m_previous = m_start.Get();
}
