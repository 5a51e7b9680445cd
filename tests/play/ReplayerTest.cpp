// The recorder and the replay as the game's thread meets them: what the
// recorder was told, the replay answers back in its place, whatever the live
// values are then; where the game asks otherwise than the recording holds,
// the replay stops once, saying where, asks the game to quit and lets the
// live values through.
#include "play/Replayer.h"

#include "core/AppState.h"
#include "play/Recorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using platform::InputDevice;
using platform::kInputAccessDenied;
using platform::kInputLost;
using platform::kInputOk;
using platform::WindowMessage;

// Starts from a zeroed state, so keys not listed are up; 0x80 marks a key as down.
platform::KeyboardState KeysDown(std::initializer_list<uint8_t> keys) {
    platform::KeyboardState state{};
    for (const uint8_t key : keys) {
        state[key] = 0x80;
    }
    return state;
}

class ReplayerTest : public ::testing::Test {
protected:
    // The quit request is shared by the whole process, so one left standing would reach the next
    // test and spoil its check that no quit was asked for.
    void TearDown() override { ClearQuitRequest(); }

    // Lines the replay gives out are collected in m_lines. The writer holds a pointer to this
    // fixture, so the replayer must not be used after it; the tests keep it in a local variable. A
    // file that cannot be opened gives null, which callers assert on before use.
    std::unique_ptr<CReplayer> OpenReplay() {
        std::string error;
        auto replayer = CReplayer::Open(m_file, error);
        EXPECT_TRUE(replayer) << error;
        if (replayer) {
            replayer->SetLineWriter([this](std::string_view line) { m_lines.emplace_back(line); });
        }
        return replayer;
    }

    // One tick that read the clock and the keyboard.
    void RecordClockAndKeys() {
        // The recorder is local, so it is destroyed on return, before a test opens the same file
        // for reading.
        std::string error;
        auto recorder = CRecorder::Open(m_file, {}, error);
        ASSERT_TRUE(recorder) << error;
        recorder->BeginPass();
        recorder->Clock(40);
        platform::KeyboardState keys = KeysDown({57});
        recorder->Keyboard(kInputOk, keys);
        recorder->EndPass();
    }

    test::TempDir m_dir;
    // Built from m_dir, so it has to be declared after it: members are initialized in the order of
    // their declaration.
    std::string m_file = (m_dir / "game.tykrec").string();
    std::vector<std::string> m_lines;
};

TEST_F(ReplayerTest, AnswersWhatWasRecordedWhateverIsLive) {
    {
        // The enclosing braces end the recorder's life before OpenReplay reads the file.
        std::string error;
        auto recorder = CRecorder::Open(m_file, {}, error);
        ASSERT_TRUE(recorder) << error;
        recorder->BeginPass();
        recorder->Clock(1000);
        recorder->SoundServices(2);
        recorder->SoundEnd(false);
        recorder->SoundEnd(true);
        platform::KeyboardState keys = KeysDown({57, 1});
        recorder->Keyboard(kInputOk, keys);
        platform::MouseState mouse{3, -4, 120, {0x80, 0, 0, 0}};
        recorder->Mouse(kInputOk, mouse);
        recorder->Acquire(InputDevice::Mouse, kInputAccessDenied);
        recorder->EndPass();
        // Told after EndPass, so it belongs between the passes; the replay gives it out in
        // BetweenPasses and not during the pass.
        recorder->Line("{\"tick\":1,\"event\":\"robot-hold\",\"ticks\":2}");
        recorder->BeginPass();
        recorder->Clock(1040);
        keys = KeysDown({1});
        recorder->Keyboard(kInputOk, keys);
        // A failed read, though the mouse variable still holds the position of the first tick. The
        // replay must hand back the failure without that position.
        recorder->Mouse(kInputLost, mouse);
        recorder->EndPass();
    }
    auto replay = OpenReplay();
    ASSERT_TRUE(replay);
    replay->BetweenPasses();

    replay->BeginPass();
    // The arguments here are the live values, chosen to differ from the recording: a live clock of
    // 5 is answered with 1000, and a live SoundEnd of true with false.
    EXPECT_EQ(replay->Clock(5), 1000u);
    EXPECT_EQ(replay->SoundServices(9), 2u);
    EXPECT_FALSE(replay->SoundEnd(true));
    EXPECT_TRUE(replay->SoundEnd(false));
    platform::KeyboardState keys{};
    EXPECT_EQ(replay->Keyboard(kInputLost, keys), kInputOk);
    EXPECT_EQ(keys, KeysDown({57, 1}));
    platform::MouseState mouse{};
    EXPECT_EQ(replay->Mouse(kInputLost, mouse), kInputOk);
    EXPECT_EQ(mouse.x, 3);
    EXPECT_EQ(mouse.y, -4);
    EXPECT_EQ(mouse.wheel, 120);
    EXPECT_EQ(mouse.buttons[0], 0x80);
    EXPECT_EQ(replay->Acquire(InputDevice::Mouse, kInputOk), kInputAccessDenied);
    replay->EndPass();
    replay->BetweenPasses();
    EXPECT_EQ(m_lines,
              std::vector<std::string>{"{\"tick\":1,\"event\":\"robot-hold\",\"ticks\":2}"});

    replay->BeginPass();
    EXPECT_EQ(replay->Clock(5), 1040u);
    EXPECT_EQ(replay->Keyboard(kInputOk, keys), kInputOk);
    EXPECT_EQ(keys, KeysDown({1})) << "the space bar was let go";
    // Zeroed so that a position written by the failed read would show; 3 and -4 are left over from
    // the first tick.
    mouse = {};
    EXPECT_EQ(replay->Mouse(kInputOk, mouse), kInputLost);
    EXPECT_EQ(mouse.x, 0) << "a failed read leaves the state alone";
    replay->EndPass();
    EXPECT_FALSE(replay->Failed());
    EXPECT_FALSE(IsQuitRequested());

    // Only ticks 1 and 2 were recorded, so starting a third pass is enough to stop the replay,
    // before the game has asked for anything.
    testing::internal::CaptureStderr();
    replay->BeginPass();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(replay->Failed());
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_NE(said.find("TYKELET_REPLAY=\"" + m_file +
                        "\" stops at tick 3: the recording ends before it"),
              std::string::npos)
        << said;
}

// The window's own activation and focus are not the game's on a replay; its
// own messages and a close are.
TEST_F(ReplayerTest, LetsOnlyItsOwnWindowMessagesAndACloseThrough) {
    // The recording holds no window messages; it is there only so that a replay can be opened.
    RecordClockAndKeys();
    auto replay = OpenReplay();
    ASSERT_TRUE(replay);
    for (const WindowMessage kind : {WindowMessage::ActivateApp, WindowMessage::DeactivateApp,
                                     WindowMessage::SetFocus, WindowMessage::KillFocus}) {
        // With the third value true, these four kinds are held back; with false they pass. Close,
        // below, passes even with true.
        EXPECT_FALSE(replay->WindowMessage({kind, 0, true})) << int(kind);
        EXPECT_TRUE(replay->WindowMessage({kind, 0, false})) << int(kind);
    }
    EXPECT_TRUE(replay->WindowMessage({WindowMessage::Close, 0, true}));
}

struct OutOfStep {
    const char* name;
    // The requests the game makes during the one recorded pass, which the test has already begun.
    std::function<void(CReplayer&)> play;
    const char* said;
};

// The recording holds the clock and then the keyboard. The cases part from it in three ways: a
// wrong kind at the first entry, an entry left over at the end of the pass, and a request after
// the last entry.
TEST_F(ReplayerTest, StopsOnceWhereTheGamePartsWaysThenLetsLiveValuesThrough) {
    const OutOfStep cases[] = {
        {"asks for another kind",
         [](CReplayer& replay) {
             platform::MouseState mouse{};
             replay.Mouse(kInputOk, mouse);
         },
         "the game asks for the mouse, but the recording holds the clock"},
        {"asks for less",
         [](CReplayer& replay) {
             replay.Clock(0);
             // Ending the pass is what uncovers the unread keyboard entry, as no later request
             // would.
             replay.EndPass();
         },
         "the game did not ask for the keyboard, which the recording holds next"},
        {"asks for more",
         [](CReplayer& replay) {
             platform::KeyboardState keys{};
             replay.Clock(0);
             replay.Keyboard(kInputOk, keys);
             replay.Keyboard(kInputOk, keys);
         },
         "the game asks for the keyboard, but the recording holds no more of the tick"},
    };
    RecordClockAndKeys();
    for (const OutOfStep& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new replayer, since one that has failed stays failed and no longer
        // answers from the recording.
        auto replay = OpenReplay();
        ASSERT_TRUE(replay);
        replay->BetweenPasses();
        replay->BeginPass();
        testing::internal::CaptureStderr();
        c.play(*replay);
        // In the second case the pass has already been ended once. By now the replay has failed,
        // so this call must add no second message.
        replay->EndPass();
        // The recording's clock reads 40, so getting 77 back shows that the live value came
        // through.
        EXPECT_EQ(replay->Clock(77), 77u);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(replay->Failed());
        EXPECT_TRUE(IsQuitRequested());
        EXPECT_NE(said.find("stops at tick 1: " + std::string(c.said)), std::string::npos) << said;
        // Searches again from just past the first match; finding nothing means that the stop was
        // told once.
        EXPECT_EQ(said.find("stops", said.find("stops") + 1), std::string::npos)
            << "said more than once: " << said;
        // Without this the next case would find the quit already requested, and its check would
        // prove nothing.
        ClearQuitRequest();
    }
}

TEST_F(ReplayerTest, ADamagedFileIsRefusedNamingItAndTheTick) {
    RecordClockAndKeys();
    std::string bytes = test::ReadFileBytes(m_file);
    // The recording ends with tick 1 closed, so these bytes open tick 2. The count is stored seven
    // bits to a byte, lowest first: 0xE9, 0x07 is 105 + 7 * 128 = 1001, one over the bound. The
    // file is refused when opened, before any tick is played.
    bytes += std::string{char(RecordEntryKind::Services), char(0xE9), char(0x07)};
    m_dir.Write("game.tykrec", bytes);
    std::string error;
    EXPECT_FALSE(CReplayer::Open(m_file, error));
    EXPECT_EQ(error, "TYKELET_REPLAY=\"" + m_file +
                         "\" is damaged at tick 2: the number of sound services is 1001, more "
                         "than 1000");
    // A file that is not there gets a message of its own, which replaces the one left in error by
    // the damaged file.
    EXPECT_FALSE(CReplayer::Open((m_dir / "missing.tykrec").string(), error));
    EXPECT_NE(error.find("missing.tykrec\" cannot be read"), std::string::npos) << error;
}

} // namespace
