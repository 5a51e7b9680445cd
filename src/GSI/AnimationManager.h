// g_GSIAnimManager: every animation file in use, listed once by path between
// two empty sentinels, so sprites showing one file share one animation. It
// also decodes every frame again after the display's surfaces were lost.
#pragma once

#include "GSI/Animation.h"

#include <string_view>

class GSI_CAnimationManager {
public:
    static constexpr std::string_view kStartName = "DUMMY START";
    static constexpr std::string_view kEndName = "DUMMY END";

    GSI_CAnimationManager();
    ~GSI_CAnimationManager();
    GSI_CAnimationManager(const GSI_CAnimationManager&) = delete;
    GSI_CAnimationManager& operator=(const GSI_CAnimationManager&) = delete;

    // The listed animation of path (unless forceNew), else a new one listed
    // first and loaded from path whatever Load answers: a file without the
    // "GAS2" magic stays listed, empty. The caller receives a reference.
    WRef<GSI_CAnimation> Get(std::string_view path, bool forceNew);
    // The first listed animation whose path equals path byte for byte,
    // sentinels included; none is traced as not found.
    GSI_CAnimation* Query(std::string_view path) const;

    // Decodes every decoded frame again into a fresh surface; a frame still
    // held by a render entry keeps its old one until that is done.
    void RestoreAll();
    // Empties the list. The list holds no reference: every animation is
    // held by someone (Get hands out a reference) and lives on unlisted
    // until its last holder lets go.
    void RemoveAll();

    // Walks the listed animations, sentinels left out, newest first.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (GSI_CAnimation* animation = m_start->m_next; animation != m_end.Get();) {
            GSI_CAnimation* const next = animation->m_next;
            visit(*animation);
            animation = next;
        }
    }

private:
    void Link(GSI_CAnimation& animation);
    void UnlinkAll();

    WRef<GSI_CAnimation> m_start;
    WRef<GSI_CAnimation> m_end;
};

extern GSI_CAnimationManager g_GSIAnimManager;
