/*
 * Turns a script of 16-bit words into a flat list of steps and a table with a fixed number of
 * sound slots per step. The script is cut into blocks that only view the caller's words; one walk
 * over them sizes the result and applies the limits, and a second lets Filler write it. Filler
 * needs the sound width and the full sound table in place first, and the blocks in script order,
 * because sound positions run on from block to block.
 */
#include "GSI/SequenceScript.h"

#include "GSI/Gas2Format.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

struct Block {
    uint16_t kind;
    uint16_t repeat;
    std::span<const uint16_t> frames;
    std::span<const uint16_t> pairs; // (position, sound) words
};

// Splits the script into its blocks; false when one reaches past the end.
bool SplitBlocks(std::span<const uint16_t> script, std::vector<Block>& blocks) {
    size_t at = 0;
    while (at < script.size()) {
        const std::span<const uint16_t> rest = script.subspan(at);
        if (rest.size() < kGas2BlockHeaderWords) {
            return false;
        }
        // With 5 frames and 2 pairs the block takes its header plus 5 plus 4 words. Leftover words
        // too few for a header fail above, while an empty script succeeds with no blocks.
        const size_t frames = rest[1];
        const size_t pairWords = 2 * size_t(rest[3]);
        const size_t words = kGas2BlockHeaderWords + frames + pairWords;
        if (words > rest.size()) {
            return false;
        }
        blocks.push_back({rest[0], rest[2], rest.subspan(kGas2BlockHeaderWords, frames),
                          rest.subspan(kGas2BlockHeaderWords + frames, pairWords)});
        at += words;
    }
    return true;
}

// Has to agree with what Fill appends for each kind, since the sound table is sized from this
// count. A Repeat of 3 over 4 frames gives 12; an unknown kind gives 0.
size_t StepsOf(const Block& block) {
    switch (Gas2BlockKind(block.kind)) {
    case Gas2BlockKind::PlayOnce:
    case Gas2BlockKind::Loop:
        return block.frames.size();
    case Gas2BlockKind::Repeat:
    case Gas2BlockKind::PingPong:
        return size_t(block.repeat) * block.frames.size();
    }
    return 0;
}

// The longest run of pairs with one position.
size_t SoundWidthOf(const Block& block) {
    size_t widest = 0;
    size_t run = 0;
    for (size_t i = 0; i < block.pairs.size(); i += 2) {
        // Positions 3, 3, 5, 3 give runs of 1, 2, 1 and 1, so the width is 2.
        run = i > 0 && block.pairs[i] == block.pairs[i - 2] ? run + 1 : 1;
        widest = std::max(widest, run);
    }
    return widest;
}

class Filler {
public:
    explicit Filler(GSI_ExpandedScript& out) : m_out(out) {}

    void Fill(const Block& block, uint32_t positionBase) {
        PlaceSounds(block, positionBase);
        const std::span<const uint16_t> frames = block.frames;
        switch (Gas2BlockKind(block.kind)) {
        case Gas2BlockKind::PlayOnce:
            AppendPass(frames, false);
            break;
        case Gas2BlockKind::Loop:
            m_out.loops = true;
            // Taken before the pass is appended, so it is the index of the loop's first step. An
            // empty Loop at the end of the script leaves it equal to the step count.
            m_out.loopStart = uint16_t(m_out.steps.size());
            AppendPass(frames, false);
            break;
        case Gas2BlockKind::Repeat:
            for (uint16_t pass = 0; pass < block.repeat; ++pass) {
                AppendPass(frames, false);
            }
            break;
        case Gas2BlockKind::PingPong:
            for (uint16_t pass = 0; pass < block.repeat; ++pass) {
                // Frames 1, 2, 3 with a repeat of 2 give 1, 2, 3, 3, 2, 1: the turning frame takes
                // two steps.
                AppendPass(frames, pass % 2 == 1);
            }
            break;
        }
    }

private:
    // The block's pairs that fall on its own positions, as (block position,
    // sound), in pair order within each position.
    void PlaceSounds(const Block& block, uint32_t positionBase) {
        m_placed.clear();
        for (size_t i = 0; i < block.pairs.size(); i += 2) {
            const uint32_t position = block.pairs[i];
            // After a first block of 4 frames the base is 4, so position 5 becomes place 1 here
            // and position 2 is dropped.
            if (position >= positionBase && position - positionBase < block.frames.size()) {
                m_placed.emplace_back(uint16_t(position - positionBase), block.pairs[i + 1]);
            }
        }
        std::stable_sort(m_placed.begin(), m_placed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // One pass over the frames; a step's sounds go by its place in the pass,
    // not by the frame it shows.
    void AppendPass(std::span<const uint16_t> frames, bool backward) {
        const size_t n = frames.size();
        for (size_t j = 0; j < n; ++j) {
            // Read before push_back, while the step count is still the new step's index.
            const size_t row = m_out.steps.size() * m_out.soundWidth;
            m_out.steps.push_back(backward ? frames[n - 1 - j] : frames[j]);
            const auto [first, last] = std::equal_range(
                m_placed.begin(), m_placed.end(), std::pair<uint16_t, uint16_t>(uint16_t(j), 0),
                [](const auto& a, const auto& b) { return a.first < b.first; });
            // Pairs of one position that do not stand together would need
            // more slots than the row has; they are left out.
            const size_t count = std::min<size_t>(size_t(last - first), m_out.soundWidth);
            for (size_t slot = 0; slot < count; ++slot) {
                m_out.sounds[row + slot] = first[ptrdiff_t(slot)].second;
            }
        }
    }

    GSI_ExpandedScript& m_out;
    std::vector<std::pair<uint16_t, uint16_t>> m_placed;
};

} // namespace

GSI_ScriptResult GSI_ExpandScript(std::span<const uint16_t> script, GSI_ExpandedScript& out,
                                  size_t budget) {
    out = {};
    std::vector<Block> blocks;
    if (!SplitBlocks(script, blocks)) {
        return GSI_ScriptResult::BlockPastEnd;
    }
    size_t total = 0;
    size_t width = 0;
    for (const Block& block : blocks) {
        total += StepsOf(block);
        width = std::max(width, SoundWidthOf(block));
        // Testing after each block keeps the total from wrapping even with a 32-bit size_t, as one
        // block adds at most 65535 * 65535.
        if (total > std::numeric_limits<uint16_t>::max()) {
            return GSI_ScriptResult::TooManySteps;
        }
    }
    if (total * width > GSI_kMaxSoundSlots) {
        return GSI_ScriptResult::TooManySounds;
    }
    if (total * (1 + width) > budget) {
        return GSI_ScriptResult::OverBudget;
    }
    out.soundWidth = uint16_t(width);
    out.steps.reserve(total);
    out.sounds.assign(total * width, GSI_kNoSound);

    Filler filler(out);
    uint32_t positionBase = 0;
    for (const Block& block : blocks) {
        filler.Fill(block, positionBase);
        // Counts the frames as written, not their repeated passes, so a sound position stays the
        // same whatever the repeat is.
        positionBase += uint32_t(block.frames.size());
    }
    return GSI_ScriptResult::Ok;
}

// After a successful expansion this is the figure that was held against budget: 100 steps of width
// 2 make 300.
size_t GSI_StepEntries(const GSI_ExpandedScript& expanded) {
    return expanded.steps.size() + expanded.sounds.size();
}
