// tykelet-data show, run as a person runs it on the dummy video driver: it
// plays the sequence asked for through the render step, and names the
// sequences a file has when asked for one it lacks.
#include "Gas2Writer.h"
#include "support/Process.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Both sequences play the same two frames. DEFAULT is added before LOOP, and the test for an
// unknown sequence expects the names in that order.
std::string WriteAnimation(const test::TempDir& dir) {
    const std::vector<uint16_t> pixels(8 * 8, 0xF800);
    Gas2Frame frame;
    frame.width = 8;
    frame.height = 8;
    frame.pixels = pixels;
    Gas2Writer writer;
    writer.AddFrame(frame);
    writer.AddFrame(frame);
    const Gas2Block block{Gas2BlockKind::PlayOnce, {0, 1}, 0, {}};
    writer.AddSequence("DEFAULT", std::span(&block, 1));
    writer.AddSequence("LOOP", std::span(&block, 1));
    const std::vector<uint8_t> bytes = writer.Write();
    return dir.Write("anim.gas", std::string(bytes.begin(), bytes.end())).string();
}

test::ProcessResult Show(std::vector<std::string> words) {
    // The program and its subcommand go in front, so a test passes only the words that follow
    // "show".
    words.insert(words.begin(), {TYKELET_DATA_PATH, "show"});
    return test::RunProcess(words);
}

TEST(ShowCommand, PlaysTheSequenceForTheFramesAsked) {
    test::TempDir dir;
    const std::string path = WriteAnimation(dir);
    // The first form names no sequence, the second asks for LOOP. Three frames are requested of a
    // block that lists two, and the run must still end with status 0.
    for (const auto& words : {std::vector<std::string>{path, "--frames", "3"},
                              std::vector<std::string>{path, "LOOP", "--frames", "3"}}) {
        const test::ProcessResult run = Show(words);
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

TEST(ShowCommand, AnUnknownSequenceListsTheOnesThereAre) {
    test::TempDir dir;
    const test::ProcessResult run = Show({WriteAnimation(dir), "TALK", "--frames", "1"});
    // Status 1 means the words were understood but the file lacks the sequence; wrong words give
    // 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no sequence TALK\nsequences: DEFAULT LOOP\n"), std::string::npos)
        << run.err;
}

TEST(ShowCommand, WrongWordsPrintTheUsage) {
    // In turn: no file at all, one word too many, and a frame count that is not a number.
    for (const auto& words : {std::vector<std::string>{}, std::vector<std::string>{"a", "b", "c"},
                              std::vector<std::string>{"a.gas", "--frames", "x"}}) {
        const test::ProcessResult run = Show(words);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: tykelet-data show"), std::string::npos) << run.err;
    }
}

} // namespace
