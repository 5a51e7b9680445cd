// GSI_CSpriteManager: every live sprite in one list between two sentinels,
// advanced once per game tick. The game makes the one manager at start-up;
// sprites reach it through g_GSISpriteManager.
#pragma once

#include "GSI/Sprite.h"

class GSI_CSpriteManager {
public:
    // Becomes g_GSISpriteManager while it lives.
    GSI_CSpriteManager();
    // Sprites still listed are unlisted; their holders still hold them.
    ~GSI_CSpriteManager();
    GSI_CSpriteManager(const GSI_CSpriteManager&) = delete;
    GSI_CSpriteManager& operator=(const GSI_CSpriteManager&) = delete;

    // Lists the sprite first (moving it there if it was listed already).
    void AddNoRef(GSI_CSprite* sprite);
    // AddNoRef, and the manager takes one reference.
    void Add(GSI_CSprite* sprite);
    // Unlists the sprite; false for none.
    bool RemoveNoRef(GSI_CSprite* sprite);
    // A copy of sprite, added (with the manager's reference).
    GSI_CSprite* Clone(const GSI_CSprite& sprite);
    // In list order: Update when advance, then UpdateFade.
    void UpdateAll(bool advance);

    // The listed sprites, sentinels left out, newest first.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (GSI_CSprite* sprite = m_start->m_next; sprite != m_end.Get();) {
            GSI_CSprite* const next = sprite->m_next;
            visit(*sprite);
            sprite = next;
        }
    }

    // Takes the sprite out of whichever list holds it.
    static void Unlink(GSI_CSprite& sprite);

private:
    WRef<GSI_CSprite> m_start;
    WRef<GSI_CSprite> m_end;
};

extern GSI_CSpriteManager* g_GSISpriteManager;
