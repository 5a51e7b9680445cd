// The preload sequencer of a stage: the actors whose animation frames are to
// be decoded before a level starts, worked through a few steps per call so
// that decoding is spread over the ticks of the presenter's introduction.
#pragma once

#include "stage/BaseActor.h"

#include <array>
#include <cstdint>
#include <span>

class CPreloadSequence {
public:
    static constexpr uint32_t kMostEntries = 1000;

    struct Entry {
        bool registered = false;
        bool loaded = false; // every frame of its animation decoded
        bool draw = false;   // drawn by the stage while it preloads
        BaseActor* actor = nullptr;
    };

    CPreloadSequence() { Reset(); }

    // Forgets every entry and starts again, not begun.
    void Reset();
    // The actor becomes the next entry; registering past the table is fatal.
    void Register(BaseActor& actor, bool draw);
    // The cursor at the first step of the first entry's first sequence.
    void Begin();
    bool IsBegun() const { return m_begun; }
    bool IsFinished() const { return m_finished; }
    // Moves over batches of n steps already in memory and decodes the first
    // batch that is not, or finishes when every entry is done.
    void Step(uint32_t n);

    std::span<const Entry> Entries() const { return {m_entries.data(), m_count}; }

private:
    // The current entry's animation's sequence count and the current
    // sequence's step count.
    uint32_t SequenceCountOf(uint32_t entry) const;
    uint32_t StepCountOf(uint32_t entry, uint32_t sequence) const;
    // Past the current sequence; false once the last entry is done.
    bool NextSequence();

    std::array<Entry, kMostEntries> m_entries{};
    uint32_t m_count = 0;
    bool m_begun = false;
    bool m_finished = false;
    uint32_t m_entry = 0;
    uint32_t m_sequence = 0;
    uint32_t m_sequenceCount = 0;
    uint32_t m_stepCount = 0;
    uint32_t m_step = 0;
};
