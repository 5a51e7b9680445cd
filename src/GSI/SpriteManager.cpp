/*
 * Keeps the live sprites in a doubly linked list threaded through their own m_next and m_previous,
 * between two sentinel sprites that the manager holds. Adding puts a sprite right after the start
 * sentinel, and UpdateAll walks from there to the end sentinel, so newer sprites are updated
 * first. The links own nothing: Add and Clone take a reference, and unlinking does not give it
 * back.
 */
#include "GSI/SpriteManager.h"

#include "GSI/AnimationManager.h"
#include "platform/Trace.h"

GSI_CSpriteManager* g_GSISpriteManager = nullptr;

namespace {

// A sentinel sprite shows the animation manager's sentinel of its name.
GSI_CSprite* MakeSentinel(std::string_view name) {
    auto* sprite = new GSI_CSprite;
    sprite->SetName(name);
    return sprite;
}

} // namespace

GSI_CSpriteManager::GSI_CSpriteManager()
    : m_start(MakeSentinel(GSI_CAnimationManager::kStartName)),
      m_end(MakeSentinel(GSI_CAnimationManager::kEndName)) {
    m_start->m_animation.Reset(g_GSIAnimManager.Query(GSI_CAnimationManager::kStartName));
    m_end->m_animation.Reset(g_GSIAnimManager.Query(GSI_CAnimationManager::kEndName));
    m_start->m_next = m_end.Get();
    m_end->m_previous = m_start.Get();
    g_GSISpriteManager = this;
}

GSI_CSpriteManager::~GSI_CSpriteManager() {
    // Cleared links keep a sprite that outlives the manager from writing into freed neighbours
    // when it is unlinked later.
    ForEach([](GSI_CSprite& sprite) {
        sprite.m_next = nullptr;
        sprite.m_previous = nullptr;
    });
    m_start->m_next = nullptr;
    m_end->m_previous = nullptr;
    if (g_GSISpriteManager == this) {
        g_GSISpriteManager = nullptr;
    }
}

void GSI_CSpriteManager::Unlink(GSI_CSprite& sprite) {
    if (sprite.m_previous != nullptr) {
        sprite.m_previous->m_next = sprite.m_next;
    }
    if (sprite.m_next != nullptr) {
        sprite.m_next->m_previous = sprite.m_previous;
    }
    sprite.m_next = nullptr;
    sprite.m_previous = nullptr;
}

void GSI_CSpriteManager::AddNoRef(GSI_CSprite* sprite) {
    Trace("GSI_CSpriteManager::AddNoRef()!");
    Unlink(*sprite);
    // Read after the Unlink: if the sprite was already first, an earlier read would give the
    // sprite itself and link it to itself.
    GSI_CSprite* const first = m_start->m_next;
    sprite->m_previous = m_start.Get();
    sprite->m_next = first;
    first->m_previous = sprite;
    m_start->m_next = sprite;
}

void GSI_CSpriteManager::Add(GSI_CSprite* sprite) {
    AddNoRef(sprite);
    sprite->AddRef();
}

bool GSI_CSpriteManager::RemoveNoRef(GSI_CSprite* sprite) {
    Trace("GSI_CSpriteManager::RemoveNoRef()!");
    if (sprite == nullptr) {
        Trace("GSI_CSpriteManager::RemoveNoRef( *NULL* ) - impossible!");
        return false;
    }
    Unlink(*sprite);
    return true;
}

GSI_CSprite* GSI_CSpriteManager::Clone(const GSI_CSprite& sprite) {
    auto* copy = new GSI_CSprite(sprite);
    Add(copy);
    return copy;
}

void GSI_CSpriteManager::UpdateAll(bool advance) {
    ForEach([advance](GSI_CSprite& sprite) {
        if (advance) {
            sprite.Update();
        }
        // Outside the test, so fades go on while playback is held still.
        sprite.UpdateFade();
    });
}
