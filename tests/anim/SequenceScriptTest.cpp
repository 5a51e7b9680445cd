// Script expansion: each block kind, loop starts, frame sounds by step and
// slot, and scripts whose blocks do not fit.
#include "GSI/SequenceScript.h"

#include <gtest/gtest.h>

namespace {

// Fills the empty slots in the expected sound tables.
constexpr uint16_t N = GSI_kNoSound;
constexpr uint16_t kOnce = 255;
constexpr uint16_t kRepeat = 254;
constexpr uint16_t kPingPong = 253;
constexpr uint16_t kLoop = 252;

// The defaults describe a script without a loop or sounds. With sounds, the table holds one row of
// `width` slots per step, so six steps at width 1 need six entries.
struct ExpansionCase {
    const char* name;
    std::vector<uint16_t> script; // per block: kind, n, r, d, n frames, d (position, sound) pairs
    std::vector<uint16_t> steps;
    bool loops = false;
    uint16_t loopStart = 0;
    uint16_t width = 0;
    std::vector<uint16_t> sounds = {};
};

// A pair's position counts on through the blocks: after a first block of two frames, position 3 is
// the second block's second frame, and the first block's own pair at 3 finds no step. In a
// ping-pong, r counts passes and every second one runs backwards. Pairs next to each other with
// one position widen the row; when they stand apart, the first one keeps the slot, so sound 4
// beats 5.
const ExpansionCase kExpansions[] = {
    {"play once", {kOnce, 3, 9, 0, 7, 8, 9}, {7, 8, 9}},
    {"repeat", {kRepeat, 2, 3, 0, 1, 2}, {1, 2, 1, 2, 1, 2}},
    {"repeat none", {kRepeat, 2, 0, 0, 1, 2}, {}},
    {"ping-pong twice turns on doubled frames",
     {kPingPong, 3, 2, 0, 10, 11, 12},
     {10, 11, 12, 12, 11, 10}},
    {"ping-pong three times",
     {kPingPong, 3, 3, 0, 10, 11, 12},
     {10, 11, 12, 12, 11, 10, 10, 11, 12}},
    {"loop after four frames starts at 4",
     {kOnce, 4, 0, 0, 0, 1, 2, 3, kLoop, 2, 0, 0, 4, 5},
     {0, 1, 2, 3, 4, 5},
     true,
     4},
    {"a later loop block wins", {kLoop, 2, 0, 0, 0, 1, kLoop, 1, 0, 0, 2}, {0, 1, 2}, true, 2},
    {"no-frame steps stay", {kOnce, 2, 0, 0, 65535, 3}, {65535, 3}},
    {"empty script", {}, {}},
    {"unknown kind adds no steps", {17, 2, 1, 0, 5, 6, kOnce, 1, 0, 0, 7}, {7}},
    {"second block's sound in each repetition, none from the first block's pair",
     {kOnce, 2, 0, 1, 0, 1, 3, 7, kRepeat, 2, 2, 1, 2, 3, 3, 9},
     {0, 1, 2, 3, 2, 3},
     false,
     0,
     1,
     {N, N, N, 9, N, 9}},
    {"ping-pong sounds follow output order",
     {kPingPong, 3, 2, 1, 10, 11, 12, 0, 5},
     {10, 11, 12, 12, 11, 10},
     false,
     0,
     1,
     {5, N, N, 5, N, N}},
    {"pairs standing together share a row",
     {kOnce, 2, 0, 2, 0, 1, 1, 4, 1, 5},
     {0, 1},
     false,
     0,
     2,
     {N, N, 4, 5}},
    {"pairs apart get one slot each run",
     {kOnce, 2, 0, 3, 0, 1, 1, 4, 0, 6, 1, 5},
     {0, 1},
     false,
     0,
     1,
     {6, 4}},
};

TEST(SequenceScript, ExpandsEveryBlockKind) {
    for (const ExpansionCase& c : kExpansions) {
        SCOPED_TRACE(c.name);
        GSI_ExpandedScript out;
        // A script that yields no steps, such as an empty one or a repeat of 0, still counts as
        // Ok.
        ASSERT_EQ(GSI_ExpandScript(c.script, out), GSI_ScriptResult::Ok);
        EXPECT_EQ(out.steps, c.steps);
        EXPECT_EQ(out.loops, c.loops);
        EXPECT_EQ(out.loopStart, c.loopStart);
        EXPECT_EQ(out.soundWidth, c.width);
        EXPECT_EQ(out.sounds, c.sounds);
    }
}

// The step case gives 65535 + 1 = 65536 steps, one more than a uint16_t can hold. The pair case
// promises two pairs, four values, but only two values follow its frame.
TEST(SequenceScript, RefusesScriptsThatDoNotFit) {
    // One frame repeated 65535 times with 17 sounds on position 0. The step count itself still
    // fits, but the table would need 65535 * 17 = 1114095 slots.
    std::vector<uint16_t> manySounds{kRepeat, 1, 65535, 17, 0};
    for (int i = 0; i < 17; ++i) {
        manySounds.insert(manySounds.end(), {0, 0});
    }
    const struct {
        const char* name;
        std::vector<uint16_t> script;
        GSI_ScriptResult result;
    } cases[] = {
        {"frames past the end", {kOnce, 3, 0, 0, 1, 2}, GSI_ScriptResult::BlockPastEnd},
        {"pairs past the end", {kOnce, 1, 0, 2, 0, 0, 1}, GSI_ScriptResult::BlockPastEnd},
        {"a partial block header", {kOnce, 1, 0, 0, 4, kOnce}, GSI_ScriptResult::BlockPastEnd},
        {"more steps than 16 bits count",
         {kRepeat, 1, 65535, 0, 0, kRepeat, 1, 1, 0, 0},
         GSI_ScriptResult::TooManySteps},
        {"an enormous sound table", manySounds, GSI_ScriptResult::TooManySounds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GSI_ExpandedScript out;
        EXPECT_EQ(GSI_ExpandScript(c.script, out), c.result);
    }
}

} // namespace
