// The board's side of the activities: a free run chosen before the roll, a
// board run after landing on another colour's activity ride, what the board
// does with the stage's codes, leaving through the exit sign, the reward,
// and rides whose activity is not built.
#include "RecordingLog.h"
#include "ScriptedStage.h"
#include "TurnFixture.h"
#include "board/Presenter.h"
#include "core/AppState.h"

#include <algorithm>

namespace {

using test::ScriptedStage;

// The same ride by its two numbers: the booth gives the area to click, the square is where a
// player lands and what is bought.
constexpr int32_t kBumperBooth = 12;
constexpr int32_t kBumperSquare = 27;
constexpr int kBumperRideArea = kFirstRideArea + kBumperBooth;

class ActivityStateTest : public test::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before players are added.
        if (IsSkipped()) {
            return;
        }
        // Added first, so the person is player 0, which the tests rely on when they set
        // m_currentPlayer.
        m_person = &AddPlayer(kRed, false);
        m_computer = &AddPlayer(kYellow, true);
    }

    // The person's turn, waiting for the roll.
    void PersonToRoll() {
        StartBoard(kTurnStart);
        ASSERT_TRUE(TickUntil([&] { return m_board->m_step[kTurnStart] == 1; }));
        ASSERT_EQ(&Current(), m_person);
    }

    // The last event named what since the test began.
    test::LogEvent Last(const std::string& what) const {
        const auto& events = test::BoardLogEvents();
        // Searches from the newest event back to m_firstEvent. With 10 events and m_firstEvent at
        // 4, it looks at 9 down to 4, so events of earlier tests are not found. If there is no
        // match, the result is a default LogEvent.
        const auto found = std::find_if(events.rbegin(), events.rend() - ptrdiff_t(m_firstEvent),
                                        [&](const test::LogEvent& e) { return e.what == what; });
        return found != events.rend() - ptrdiff_t(m_firstEvent) ? *found : test::LogEvent{};
    }

    Player* m_person = nullptr;
    Player* m_computer = nullptr;
};

TEST_F(ActivityStateTest, AFreeRunChosenBeforeTheRollComesBackToTheSamePersonsRoll) {
    test::ScopedActivity bumper(test::kBumperActivity);
    m_person->activityLevel[test::kBumperActivity] = 1;
    const int32_t money = m_person->money;
    PersonToRoll();
    ScriptedStage::Script() = {0, 0, 3, 0, 1};
    Click(kBumperRideArea);
    ASSERT_TRUE(TickUntilState(kActivity));
    // The state is entered before the stage exists, so the stage needs a wait of its own.
    ASSERT_TRUE(TickUntil([] { return ScriptedStage::Current() != nullptr; }));
    // A free run starts at the person's own level, 1 here.
    EXPECT_EQ(ScriptedStage::Made(), std::vector<int32_t>{1});
    EXPECT_EQ(ScriptedStage::Current()->backdrops, 1);
    EXPECT_FALSE(m_board->m_boardRun);
    EXPECT_FALSE(m_board->m_reward);
    // The board draws the activity in its place, with the exit sign's other face.
    Tick();
    EXPECT_GT(ScriptedStage::Current()->renders, 0);
    EXPECT_EQ(m_board->m_view.m_exit->Sequence(), 1u);

    ASSERT_TRUE(TickUntilState(kTurnStart));
    EXPECT_EQ(ScriptedStage::Current(), nullptr);
    EXPECT_EQ(&Current(), m_person);
    // Back at the wait for the roll and not at step 0, so the free run did not cost the person the
    // turn.
    EXPECT_EQ(m_board->m_step[kTurnStart], 1);
    EXPECT_EQ(m_board->m_selectedActivity, -1);
    EXPECT_EQ(m_person->money, money);
    EXPECT_EQ(m_board->m_mouse.MapName(), kBoardClickMap);
    EXPECT_EQ(m_board->m_view.m_exit->Sequence(), 0u);
    const std::vector<int32_t> kinds = test::SpeechKindsFrom(m_firstEvent);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechActivityWon), 1);

    const test::LogEvent start = Last("activity_start");
    EXPECT_EQ(start.text, "bumper");
    EXPECT_EQ(start.a, 2);
    // 0 marks a free run; the board run in the next test logs 1.
    EXPECT_EQ(start.b, 0);
    EXPECT_EQ(Last("level_end").b, 1);
    EXPECT_EQ(Last("activity_end").b, 1);
    EXPECT_EQ(test::CountEvents("reward", m_firstEvent), 0u);
}

TEST_F(ActivityStateTest, AWonBoardRunStartsAtLevelOneAndPaysTheRewardThenTheTurnPassesOn) {
    test::ScopedActivity bumper(test::kBumperActivity);
    // A level other than 0, so that the check below can tell a board run's fixed start at 0 from
    // the person's own level.
    m_person->activityLevel[test::kBumperActivity] = 2;
    // The ride must belong to the other player for landing on it to lead to a payment and a board
    // run.
    Model().Buy(kBumperSquare, *m_computer);
    StartBoard(kLanded);
    m_board->m_model.m_currentPlayer = 0;
    m_person->square = kBumperSquare;
    ASSERT_TRUE(TickUntil([&] { return m_board->m_state != kLanded; }));
    EXPECT_EQ(m_board->m_state, kPayment);
    EXPECT_EQ(m_board->m_selectedActivity, test::kBumperActivity);
    EXPECT_TRUE(m_board->m_boardRun);
    EXPECT_TRUE(m_board->m_reward);

    // After the fare and the ride's film the turn reaches state 7.
    const int32_t money = m_person->money;
    // Skips the payment and the film. The selected activity is still set, and that is what sends
    // kTurnStart on to kActivity.
    Enter(kTurnStart);
    ScriptedStage::Script() = {0, 3, 0, 1};
    ASSERT_TRUE(TickUntilState(kActivity));
    ASSERT_TRUE(TickUntilState(kActivityWon));
    EXPECT_EQ(ScriptedStage::Made(), std::vector<int32_t>{0});
    // The run's flag is already cleared when the win is announced; the reward is a flag of its own
    // and is cleared once the money is paid.
    EXPECT_FALSE(m_board->m_boardRun);
    ASSERT_TRUE(TickUntilState(kTurnStart));
    EXPECT_EQ(m_person->money, money + 2);
    EXPECT_FALSE(m_board->m_reward);
    EXPECT_EQ(Last("reward").text, "activity");
    EXPECT_EQ(Last("activity_start").b, 1);
    ASSERT_TRUE(TickUntil([&] { return m_board->m_step[kTurnStart] != 0; }));
    EXPECT_EQ(&Current(), m_computer);
}

TEST_F(ActivityStateTest, ALostBoardRunPaysNothingAndAWonFreeRunAfterItPaysNothingEither) {
    test::ScopedActivity bumper(test::kBumperActivity);
    StartBoard(kTurnStart);
    m_board->m_model.m_currentPlayer = 0;
    m_board->m_rollAgain = true;
    m_board->StartActivity(test::kBumperActivity);
    // Set by hand after StartActivity, in place of landing on the ride.
    m_board->m_boardRun = true;
    m_board->m_reward = true;
    const int32_t money = m_person->money;
    ScriptedStage::Script() = {0, 5, 0, 2};
    ASSERT_TRUE(TickUntilState(kActivityLost));
    const std::vector<int32_t> kinds = test::SpeechKindsFrom(m_firstEvent);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechActivityLost), 1);
    ASSERT_TRUE(TickUntilState(kTurnStart));
    EXPECT_EQ(m_person->money, money);
    // A loss must clear this too, or the free run below would collect the reward of the lost run.
    // The money is compared with the amount from before both runs.
    EXPECT_FALSE(m_board->m_reward);
    EXPECT_EQ(Last("level_end").b, 0);
    EXPECT_EQ(Last("activity_end").b, 0);

    m_board->StartActivity(test::kBumperActivity);
    ScriptedStage::Script() = {0, 3, 0, 1};
    ASSERT_TRUE(TickUntilState(kActivityWon));
    ASSERT_TRUE(TickUntilState(kTurnStart));
    EXPECT_EQ(m_person->money, money);
    EXPECT_EQ(test::CountEvents("reward", m_firstEvent), 0u);
}

TEST_F(ActivityStateTest, LeavingThroughTheExitSignCountsAsWonOnlyInABoardRunAfterTheWinTest) {
    struct Case {
        bool boardRun;
        uint8_t won;
        uint32_t expected;
    };
    // Only a board run with the win test passed counts as won; with either one missing, leaving is
    // a loss.
    const Case cases[] = {
        {true, 1, kActivityWon}, {false, 1, kActivityLost}, {true, 0, kActivityLost}};
    test::ScopedActivity bumper(test::kBumperActivity);
    StartBoard(kTurnStart);
    m_board->m_model.m_currentPlayer = 0;
    // One board serves all cases, so each must end back in kTurnStart with its stage gone before
    // the next begins.
    for (const Case& c : cases) {
        Enter(kTurnStart);
        m_board->m_rollAgain = true;
        m_board->StartActivity(test::kBumperActivity);
        m_board->m_boardRun = c.boardRun;
        ASSERT_TRUE(TickUntil([] { return ScriptedStage::Current() != nullptr; }));
        // Set directly, as if the stage's win test had already passed or failed.
        ScriptedStage::Current()->m_won = c.won;
        std::vector<uint32_t> states;
        // The won or lost state may be over by the time Click returns, so each state seen during
        // the click is recorded and searched afterwards.
        Click(kExitArea, [&] { states.push_back(m_board->m_state); });
        EXPECT_NE(std::find(states.begin(), states.end(), c.expected), states.end())
            << "board run " << c.boardRun << ", won " << int(c.won);
        EXPECT_FALSE(m_board->m_abort);
        ASSERT_TRUE(TickUntilState(kTurnStart));
        EXPECT_EQ(ScriptedStage::Current(), nullptr);
    }
}

TEST_F(ActivityStateTest, ClickingThePresenterDuringAnActivityAsksTheStageForHelp) {
    test::ScopedActivity bumper(test::kBumperActivity);
    StartBoard(kTurnStart);
    m_board->m_model.m_currentPlayer = 0;
    m_board->m_rollAgain = true;
    m_board->StartActivity(test::kBumperActivity);
    ASSERT_TRUE(TickUntil([] { return ScriptedStage::Current() != nullptr; }));
    // The presenter must have finished speaking, so that the last request is the one the click
    // makes.
    ASSERT_TRUE(TickUntil([&] { return m_board->m_presenter.SpeechIdle(); }));
    ScriptedStage::Current()->m_state = kStagePlaying;
    Click(kPresenterArea);
    EXPECT_TRUE(ScriptedStage::Current()->Paused());
    const SpeechRequest& asked = m_board->m_presenter.LastRequest();
    EXPECT_EQ(asked.kind, kSpeechActivityHelp);
    EXPECT_EQ(asked.arguments[0], test::kBumperActivity);
    EXPECT_EQ(asked.arguments[2], 1);
}

// There is no ScopedActivity here, unlike in the other tests, and that is what makes the activity
// count as not built.
TEST_F(ActivityStateTest, ARideWhoseActivityIsNotBuiltIsARideWithoutOne) {
    PersonToRoll();
    Click(kBumperRideArea);
    Tick();
    EXPECT_EQ(m_board->m_selectedActivity, -1);
    EXPECT_EQ(m_board->m_state, kTurnStart);
    EXPECT_FALSE(m_board->m_view.RideHighlighted());

    Model().Buy(kBumperSquare, *m_computer);
    // The same holds after landing: the ride is handled without selecting an activity or marking a
    // board run.
    Enter(kLanded);
    m_person->square = kBumperSquare;
    ASSERT_TRUE(TickUntil([&] { return m_board->m_state != kLanded; }));
    EXPECT_EQ(m_board->m_selectedActivity, -1);
    EXPECT_FALSE(m_board->m_boardRun);
}

TEST_F(ActivityStateTest, ALoneActivityRunStartsAtItsLevelAndEndsTheProgramWithItsResult) {
    test::ScopedActivity bumper(test::kBumperActivity);
    BoardGame board;
    // Points to a local board, so it must be set back before the function returns. Only EXPECT
    // checks stand in between, because a failed ASSERT would return early and leave the pointer to
    // a destroyed board.
    g_BoardGame = &board;
    board.BeginActivityRun(test::kBumperActivity, 2);
    EXPECT_EQ(board.m_state, kActivity);
    ScriptedStage::Script() = {0, 2};
    // Stops after 2000 updates if the program never asks to quit. Sprites advance on every second
    // update.
    for (int i = 0; i < 2000 && !IsQuitRequested(); ++i) {
        board.Update();
        m_sprites->UpdateAll(i % 2 == 0);
    }
    EXPECT_TRUE(IsQuitRequested());
    // The request is global and would otherwise still be set for the next test.
    ClearQuitRequest();
    // The level passed to BeginActivityRun is used as it is.
    EXPECT_EQ(ScriptedStage::Made(), std::vector<int32_t>{2});
    EXPECT_EQ(board.m_state, kActivityLost);
    g_BoardGame = m_board.get();
}

} // namespace
