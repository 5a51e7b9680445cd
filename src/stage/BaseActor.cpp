/*
 * Ties a position and a file name to one sprite. SetAnimation swaps the sprite when the name
 * changes, and Draw and the sequence calls work on whatever sprite is there, doing nothing without
 * one.
 */
#include "stage/BaseActor.h"

#include "GSI/RenderEntry.h"
#include "GSI/RenderList.h"
#include "platform/TextCompare.h"
#include "platform/Trace.h"

BaseActor::BaseActor() {
    Trace("Constructing Base Actor");
}

BaseActor::BaseActor(std::string_view file) : m_name(std::string(file)) {
    Trace("Constructing Base Actor with file %s", m_name->c_str());
}

BaseActor::~BaseActor() {
    Trace("Destructing Base Actor %s", m_name ? m_name->c_str() : "");
}

GSI_CSprite* BaseActor::SetAnimation(std::string_view file, uint32_t flags) {
    // Null here means nothing was made, not a failure; the sprite already in place is reached
    // through Sprite().
    if (m_name && platform::EqualsIgnoringCase(*m_name, file)) {
        return nullptr;
    }
    m_sprite.Reset();
    m_name = std::string(file);
    m_sprite.Reset(new GSI_CSprite(*m_name, flags));
    return m_sprite.Get();
}

void BaseActor::Draw() {
    if (!m_sprite) {
        return;
    }
    // Copied on every draw, so a position written straight to the sprite lasts only until the next
    // Draw.
    m_sprite->m_xPos = m_x;
    m_sprite->m_yPos = m_y;
    GSI_AddRenderEntry(*m_sprite, GSI_kRenderDirty);
}

void BaseActor::ShowSequence(std::string_view sequence, uint32_t step) {
    if (!m_sprite) {
        return;
    }
    m_sprite->SetSequence(sequence);
    m_sprite->SetFrame(step);
    m_sprite->Play();
}

void BaseActor::ShowSequenceIndex(uint32_t sequence, uint32_t step) {
    if (!m_sprite) {
        return;
    }
    m_sprite->SetSequence(sequence);
    m_sprite->SetFrame(step);
    m_sprite->Play();
}
