// A turn driven through ticks: the start jump, the pass reward, the wrong
// clicks, the computer's turn without clicks, and the token's drive across
// the corner from side 4 to side 1.
#include "TurnFixture.h"
#include "board/SavedGame.h"

#include <set>

namespace {

using test::BoardLogEvents;
using test::CountEvents;
using test::LogEvent;
using test::SpeechKindsFrom;
using test::TurnFixture;

// The events of one kind since the fixture's start.
std::vector<LogEvent> EventsOf(const std::string& what, size_t first) {
    // The log is shared by the whole run, so the scan begins at the caller's index; a test that
    // passes m_firstEvent does not see what earlier tests logged.
    std::vector<LogEvent> found;
    const std::vector<LogEvent>& events = BoardLogEvents();
    for (size_t i = first; i < events.size(); ++i) {
        if (events[i].what == what) {
            found.push_back(events[i]);
        }
    }
    return found;
}

class TurnTest : public TurnFixture {
protected:
    // A computer moving from square with the die's value, up to its landing.
    void ComputerMoves(int32_t square, int32_t roll) {
        // The mover is added first and so is player 0, which is why the tests read the result from
        // PlayerAt(0). The person is only there as the player the turn comes from.
        Player& computer = AddPlayer(kRed, true);
        AddPlayer(kYellow, false);
        computer.square = square;
        Model().m_currentPlayer = 1; // the turn start passes to red
        StartBoard(kTurnStart);
        LoadDie({roll});
        // A failed assertion here leaves only this helper, so the calling test still runs its own
        // checks afterwards.
        ASSERT_TRUE(TickUntilState(kLanded));
    }
};

// The entrance is followed from a hidden figure to the first roll prompt: wallets and exit stay
// hidden on the first tick and are visible by the time the turn starts.
TEST_F(TurnTest, ThePresenterWalksInFadingInTheWalletsAndExitAndTheFirstPlayerRolls) {
    AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    m_board->m_presenter.Figure().m_visible = false;
    StartBoard(kPresenterIntro);
    m_board->m_presenter.Figure().m_visible = false;
    const BoardView& view = m_board->m_view;
    Tick();
    EXPECT_FALSE(view.m_exit->m_visible);
    EXPECT_FALSE(view.m_wallets[kRed]->m_visible);
    ASSERT_TRUE(TickUntilState(kTurnStart));
    for (const GSI_CSprite* sprite :
         {view.m_exit.Get(), view.m_wallets[kRed].Get(), view.m_wallets[kYellow].Get()}) {
        EXPECT_TRUE(sprite->m_visible);
    }
    // Nobody plays blue, so that wallet stays hidden although the entrance is over.
    EXPECT_FALSE(view.m_wallets[kBlue]->m_visible);
    EXPECT_EQ(Model().m_currentPlayer, 0);
    // The wallet of the player whose turn it is stands at step 1, the others at step 0.
    EXPECT_EQ(view.m_wallets[kRed]->Step(), 1u);
    EXPECT_EQ(view.m_wallets[kYellow]->Step(), 0u);
    // The whole list is compared, so a roll prompt given before the welcome has finished would
    // fail here.
    EXPECT_EQ(SpeechKindsFrom(m_firstEvent), (std::vector<int32_t>{kSpeechWelcome}));
    // The first turn stays with player 0, whose roll is prompted once the
    // welcome has been said.
    EXPECT_FALSE(m_board->m_presenter.SpeechIdle());
    ASSERT_TRUE(TickUntil([&] { return m_board->m_presenter.SpeechIdle(); }));
    Tick();
    EXPECT_EQ(Model().m_currentPlayer, 0);
    EXPECT_TRUE(m_board->m_presenter.Figure().m_visible);
    EXPECT_EQ(SpeechKindsFrom(m_firstEvent).back(), kSpeechRollPrompt);
}

// Two turn starts are driven. The first keeps player 0 because m_rollAgain is set, and must leave
// no save; the second passes the turn to player 1 and must save before the die is used.
TEST_F(TurnTest, PassingTheTurnOnSavesTheGameForThePlayerToRollBeforeTheRoll) {
    AddPlayer(kRed, false);
    AddPlayer(kYellow, true).square = 9;
    Model().m_currentPlayer = 0;
    m_board->m_rollAgain = true; // as after the presenter's entrance
    StartBoard(kTurnStart);
    Tick();
    EXPECT_EQ(CountEvents("save", m_firstEvent), 0u) << "the first turn is not saved";
    EXPECT_EQ(FindSavedGame().from, SaveOrigin::None);

    // Entering the state again without m_rollAgain being set by the test moves the turn on from
    // player 0 to player 1, which is the step that saves.
    Enter(kTurnStart);
    LoadDie({4});
    ASSERT_TRUE(TickUntil([&] { return CountEvents("save", m_firstEvent) > 0; }));
    // The log names the player by colour and the saved game by index: kYellow here and 1 below are
    // the same player.
    EXPECT_EQ(EventsOf("save", m_firstEvent)[0].colour, kYellow);
    const FoundSave found = FindSavedGame();
    ASSERT_EQ(found.contents, SaveContents::Game);
    EXPECT_EQ(found.game.currentPlayer, 1);
    EXPECT_EQ(found.game.players[1].square, 9);
    // diePosition points at the next value to be rolled. The loaded 4 is still there, so loading
    // this save would give the player the same roll again.
    EXPECT_EQ(found.game.dieValues[found.game.diePosition], 4) << "saved before the roll";
}

// From square 0 a six leads to 0 + 6 = 6. Square 0 is left but not passed, so the money stays at
// its starting sum and no reward is logged.
TEST_F(TurnTest, ASixOnTheStartSquareJumpsToSquareSixWithoutThePassReward) {
    ComputerMoves(0, 6);
    const Player& red = Model().PlayerAt(0);
    EXPECT_EQ(red.square, 6);
    EXPECT_EQ(red.money, kStartingMoney);
    EXPECT_EQ(CountEvents("reward", m_firstEvent), 0u);
    const std::vector<LogEvent> moves = EventsOf("move", m_firstEvent);
    // One event covers the whole jump: a is the square left, b the square reached, and c is 1 when
    // square 0 was passed or reached on the way, 0 otherwise.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].a, 0);
    EXPECT_EQ(moves[0].b, 6);
    EXPECT_EQ(moves[0].c, 0);
    // Back on side 1 at square 6's place, once the jump is over.
    EXPECT_TRUE(red.token->m_visible);
    EXPECT_EQ(red.token->Sequence(), 1u);
    // A token's frame is its place on the path, so comparing it with the table shows that the
    // sprite agrees with the square in the model.
    EXPECT_EQ(red.token->m_frame, uint32_t(kSquares[6].pathPosition));
}

// One move that reaches or crosses square 0. The board has 32 squares and the count wraps: 30 + 4
// = 34 gives square 2, while 28 + 4 and 31 + 1 both give 32, which is square 0 itself.
struct PassCase {
    int32_t from;
    int32_t roll;
    int32_t to;
    int32_t passLine; // the kind spoken when passing
};

// Derives from TurnTest to reuse ComputerMoves, and takes its moves from the list below.
class PassRewardTest : public TurnTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassRewardTest, PassingSquareZeroPaysExactlyTwoAndIsAnnouncedOnce) {
    const PassCase& pass = GetParam();
    ComputerMoves(pass.from, pass.roll);
    const Player& red = Model().PlayerAt(0);
    EXPECT_EQ(red.square, pass.to);
    EXPECT_EQ(red.money, kStartingMoney + 2);
    const std::vector<LogEvent> rewards = EventsOf("reward", m_firstEvent);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].a, 2);
    EXPECT_EQ(rewards[0].text, "pass");
    ASSERT_EQ(EventsOf("move", m_firstEvent).size(), 1u);
    EXPECT_EQ(EventsOf("move", m_firstEvent)[0].c, 1);
    // The landing's own announcement comes after; square 0 is not spoken twice.
    ASSERT_TRUE(TickUntil([&] { return m_board->m_state != kLanded; }));
    // Read only after the board has left kLanded, so that the landing's own speech is in the list
    // as well as the one made while passing.
    const std::vector<int32_t> kinds = SpeechKindsFrom(m_firstEvent);
    const auto count = [&](int32_t kind) { return std::count(kinds.begin(), kinds.end(), kind); };
    EXPECT_EQ(count(pass.passLine), 1);
    // A move ending on square 0 has the square's own line as its passing line. A count of one
    // therefore shows that the landing did not repeat it, and the line for passing and being paid
    // must be absent.
    if (pass.to == 0) {
        EXPECT_EQ(count(kSpeechSquare), 1);
        EXPECT_EQ(count(kSpeechPassedAndPaid), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, PassRewardTest,
                         ::testing::Values(PassCase{30, 4, 2, kSpeechPassedAndPaid},
                                           PassCase{28, 4, 0, kSpeechSquare},
                                           PassCase{31, 1, 0, kSpeechSquare}));

// Red on square 3 rolls 2 and should choose 5. Squares 7, 1 and 31 are clicked instead, and after
// the third mistake the token goes to 5 without a right click.
TEST_F(TurnTest, ThreeWrongSquaresGiveTheTwoWrongLinesThenTheSecondAndTheTokenMoves) {
    Player& red = AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    red.square = 3;
    Model().m_currentPlayer = 1;
    StartBoard(kTurnStart);
    LoadDie({2});
    // The person's die is clicked only once the turn start has reached its step 1; the tests with
    // a person's roll all wait for this first.
    ASSERT_TRUE(TickUntil([&] { return m_board->m_step[kTurnStart] == 1; }));
    Click(kDieArea);
    ASSERT_TRUE(TickUntilState(kChooseDestination));
    EXPECT_EQ(m_board->m_destination, 5);
    // Taken after the destination is set, so the speech of the turn start and the roll is left out
    // of the comparison.
    const size_t before = BoardLogEvents().size();
    for (const int square : {7, 1, 31}) {
        // Click areas count from 1 and squares from 0, so square 7 is area 8.
        Click(square + 1);
    }
    std::vector<int32_t> kinds = SpeechKindsFrom(before);
    std::erase(kinds, kSpeechMoveSquares); // the prompt
    EXPECT_EQ(kinds, (std::vector<int32_t>{kSpeechWrongSquareFirst, kSpeechWrongSquareFirst,
                                           kSpeechWrongSquareSecond}));
    ASSERT_TRUE(TickUntilState(kLanded));
    EXPECT_EQ(red.square, 5);
}

// The counterpart of the wrong clicks: from square 0 with a 3, one click on square 3 is enough and
// no wrong line is spoken.
TEST_F(TurnTest, TheRightSquareMovesTheTokenAtOnce) {
    Player& red = AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    Model().m_currentPlayer = 1;
    StartBoard(kTurnStart);
    LoadDie({3});
    ASSERT_TRUE(TickUntil([&] { return m_board->m_step[kTurnStart] == 1; }));
    Click(kDieArea);
    ASSERT_TRUE(TickUntilState(kChooseDestination));
    const size_t before = BoardLogEvents().size();
    Click(3 + 1);
    ASSERT_TRUE(TickUntilState(kLanded));
    EXPECT_EQ(red.square, 3);
    const std::vector<int32_t> kinds = SpeechKindsFrom(before);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechWrongSquareFirst), 0);
}

// No click is sent in 500 ticks, so the board must still be in kTurnStart with no roll logged.
TEST_F(TurnTest, ThePersonsDieWaitsForItsClick) {
    AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    Model().m_currentPlayer = 1;
    StartBoard(kTurnStart);
    for (int i = 0; i < 500; ++i) {
        Tick();
    }
    EXPECT_EQ(m_board->m_state, kTurnStart);
    EXPECT_EQ(CountEvents("roll", m_firstEvent), 0u);
}

// Two computers play each other with no input at all. The run ends once more than 12 turns are
// logged, and kChooseDestination must not be among the states seen.
TEST_F(TurnTest, TheComputerNeverWaitsForAClickNorChoosesItsSquare) {
    AddPlayer(kRed, true);
    AddPlayer(kYellow, true);
    StartBoard(kTurnStart);
    m_board->m_rollAgain = true;
    std::set<uint32_t> visited;
    const bool played = TickUntil(
        [&] {
            // The state is noted before the end condition is tested, so the state of the last
            // check is included too.
            visited.insert(m_board->m_state);
            return CountEvents("turn", m_firstEvent) > 12;
        },
        40000);
    EXPECT_TRUE(played) << "the computers stopped in state " << m_board->m_state;
    EXPECT_EQ(visited.count(kChooseDestination), 0u);
    EXPECT_GE(CountEvents("roll", m_firstEvent), 12u);
}

// The set collects the different frames shown during the turn start; a single entry, the path
// position of square 4, means that the token stood still.
TEST_F(TurnTest, TheComputersTokenDoesNotRockWhileItsTurnStarts) {
    Player& red = AddPlayer(kRed, true);
    AddPlayer(kYellow, false);
    red.square = 4;
    Model().m_currentPlayer = 1;
    StartBoard(kTurnStart);
    std::set<uint32_t> frames;
    TickUntil([&] {
        frames.insert(red.token->m_frame);
        return m_board->m_state != kTurnStart;
    });
    EXPECT_EQ(frames, (std::set<uint32_t>{uint32_t(kSquares[4].pathPosition)}));
}

// Red goes from 30 by 5 to 35 - 32 = 3. The frames shown on the way must follow each other one by
// one, across the end of the path as well.
TEST_F(TurnTest, ATokenDrivesFromSideFourOntoSideOneWithoutAJump) {
    Player& red = AddPlayer(kRed, true);
    AddPlayer(kYellow, false);
    red.square = 30;
    Model().m_currentPlayer = 1;
    StartBoard(kTurnStart);
    LoadDie({5});
    ASSERT_TRUE(TickUntilState(kMoveToken));
    std::vector<int32_t> positions;
    TickUntil([&] {
        // Ticks with the token hidden, or still on the frame noted last, add nothing, so the list
        // holds only the steps of the drive.
        if (red.token->m_visible &&
            (positions.empty() || positions.back() != int32_t(red.token->m_frame))) {
            positions.push_back(int32_t(red.token->m_frame));
        }
        return m_board->m_state != kMoveToken;
    });
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front(), kSquares[30].pathPosition);
    EXPECT_EQ(positions.back(), kSquares[3].pathPosition);
    for (size_t i = 1; i < positions.size(); ++i) {
        // The path is a ring of 200 positions: 57 must be followed by 58, and 199 by 0. A skipped
        // or repeated stretch shows up with the position before it.
        EXPECT_EQ((positions[i - 1] + 1) % 200, positions[i]) << "after " << positions[i - 1];
    }
    EXPECT_EQ(red.square, 3);
}

} // namespace
