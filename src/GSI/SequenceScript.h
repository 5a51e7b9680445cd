// Expands a GAS2 sequence script (play-once, repeat, ping-pong and loop
// blocks with their frame sounds) into the step list sprites play and the
// sound table of those steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr uint16_t GSI_kNoSound = 65535;
// A sound table larger than this (16 slots for each of the most steps a
// sequence can have) only comes from a damaged script.
inline constexpr size_t GSI_kMaxSoundSlots = size_t(65535) * 16;

struct GSI_ExpandedScript {
    std::vector<uint16_t> steps;  // frame index per step (kGas2NoFrame: nothing shown)
    std::vector<uint16_t> sounds; // soundWidth slots per step, GSI_kNoSound when empty
    uint16_t soundWidth = 0;      // most sound pairs standing together for one position
    bool loops = false;
    uint16_t loopStart = 0; // first step of the last loop block
};

enum class GSI_ScriptResult : uint8_t {
    Ok,
    BlockPastEnd,  // a block claims more words than the script has left
    TooManySteps,  // more steps than a 16-bit step count holds
    TooManySounds, // a sound table above GSI_kMaxSoundSlots
    OverBudget,    // more step entries than the caller allows
};

// Walks the blocks twice: counting (steps and sound width, every block
// checked against the script's end), then filling. Nothing is allocated for
// a script whose steps and sound slots together exceed budget entries.
GSI_ScriptResult GSI_ExpandScript(std::span<const uint16_t> script, GSI_ExpandedScript& out,
                                  size_t budget = SIZE_MAX);

// The entries an expansion holds: its steps and their sound slots.
size_t GSI_StepEntries(const GSI_ExpandedScript& expanded);
