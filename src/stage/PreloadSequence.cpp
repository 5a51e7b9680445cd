/*
 * Moves a cursor of entry, sequence and step over the registered actors, decoding at most one
 * batch per Step call. Begin reads the first entry's counts, so it belongs after registration. The
 * table holds plain pointers, so the actors must live until Reset or the last use of the entries.
 */
#include "stage/PreloadSequence.h"

#include "core/FatalError.h"
#include "platform/Trace.h"

void CPreloadSequence::Reset() {
    m_entries.fill(Entry{});
    m_count = 0;
    m_begun = false;
    m_finished = false;
    m_entry = 0;
    m_sequence = 0;
    m_sequenceCount = 0;
    m_stepCount = 0;
    m_step = 0;
}

void CPreloadSequence::Register(BaseActor& actor, bool draw) {
    if (m_count >= kMostEntries) {
        FatalError("PRELOAD : more than %u animations registered", kMostEntries);
    }
    m_entries[m_count++] = Entry{true, false, draw, &actor};
    m_finished = false;
}

uint32_t CPreloadSequence::SequenceCountOf(uint32_t entry) const {
    // An entry past the table or an actor without a sprite counts as zero, so Begin also works on
    // an empty table.
    const BaseActor* actor = entry < m_count ? m_entries[entry].actor : nullptr;
    const GSI_CSprite* sprite = actor ? actor->Sprite() : nullptr;
    const GSI_CAnimation* animation = sprite ? sprite->Animation() : nullptr;
    return animation ? animation->SequenceCount() : 0;
}

uint32_t CPreloadSequence::StepCountOf(uint32_t entry, uint32_t sequence) const {
    const BaseActor* actor = entry < m_count ? m_entries[entry].actor : nullptr;
    const GSI_CSprite* sprite = actor ? actor->Sprite() : nullptr;
    return sprite ? sprite->GetFrameCount(sequence) : 0;
}

void CPreloadSequence::Begin() {
    m_step = 0;
    m_entry = 0;
    m_sequence = 0;
    m_sequenceCount = SequenceCountOf(0);
    m_stepCount = StepCountOf(0, 0);
    m_begun = true;
}

bool CPreloadSequence::NextSequence() {
    m_step = 0;
    ++m_sequence;
    Trace("PRELOAD : NEXT SEQUENCE %u", m_sequence);
    // With two sequences, the cursor goes from 0 to 1 and stays on the entry; at 2 the entry is
    // marked loaded. An actor without a sprite has a count of 0 and is marked at once.
    if (m_sequence >= m_sequenceCount) {
        if (m_entry < m_count) {
            m_entries[m_entry].loaded = true;
        }
        ++m_entry;
        m_sequence = 0;
        Trace("PRELOAD : THAT WAS THE FINAL SEQUENCE, STARTING NEW GAS %u", m_entry);
        if (m_entry >= m_count) {
            Trace("PRELOAD : THAT WAS THE FINAL GAS, ALL DONE!!!");
            m_finished = true;
            return false;
        }
        m_sequenceCount = SequenceCountOf(m_entry);
        Trace("PRELOAD : MAX SEQ = %u", m_sequenceCount);
    }
    m_stepCount = StepCountOf(m_entry, m_sequence);
    Trace("PRELOAD : MAX FRAMES = %u", m_stepCount);
    return true;
}

void CPreloadSequence::Step(uint32_t n) {
    if (m_finished || n == 0) {
        return;
    }
    bool loadedSomething = false;
    while (!loadedSomething) {
        // With 7 steps and n = 3, batches start at 0, 3 and 6; the cursor then stands at 9 and
        // moves to the next sequence.
        if (m_step >= m_stepCount && !NextSequence()) {
            return;
        }
        Trace("PRELOAD %u", m_step);
        GSI_CSprite* sprite = m_entries[m_entry].actor->Sprite();
        GSI_CAnimation* animation = sprite ? sprite->Animation() : nullptr;
        if (animation && !animation->AreFramesLoaded(m_sequence, m_step, m_step + n)) {
            animation->LoadSequence(m_sequence, m_step, n);
            // One decoded batch ends the call, so the end of the table is noticed only by a later
            // call.
            loadedSomething = true;
        }
        m_step += n;
    }
}
