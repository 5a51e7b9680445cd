// Landing on each kind of square, from the announcement to the next turn:
// the state the landing rule chooses, and what the board and the money look
// like once the turn is over.
#include "TurnFixture.h"

#include <set>

namespace {

using test::CountEvents;
using test::SpeechKindsFrom;
using test::TurnFixture;

// One row of the table. Owned squares and pot are set up before the landing; the remaining fields
// are what the test expects, first right after the rule and then at the next turn's start.
struct LandingCase {
    const char* name;
    int32_t square;
    int32_t redOwns;    // a square red owns beforehand, -1 none
    int32_t yellowOwns; // a square yellow owns beforehand, -1 none
    std::vector<int32_t> pot;
    uint32_t next;     // the landing rule's state
    uint32_t pending;  // set by the rule, kNoPendingState none
    // Counted from a start of 31. A free booth at 2 leaves 29, a pot of 2, 3 and 2 raises it to
    // 38, and being sent to lunch costs 3 and leaves 28.
    int32_t money;     // red's money once the turn is over
    // Differs from square where the landing moves red on: the rail at 5 with a roll of 2 ends on
    // 7, and 26 ends on the lunch square 10.
    int32_t endSquare; // where red stands then
    // Show and lunch payments go into the pot, so it holds 2 or 3 afterwards, while a fare goes to
    // the owner and leaves it at 0.
    int32_t potTotal;  // the pot's total then
};

std::ostream& operator<<(std::ostream& out, const LandingCase& landing) {
    return out << landing.name;
}

class LandingTest : public TurnFixture, public ::testing::WithParamInterface<LandingCase> {
protected:
    // The red computer on square, landed; yellow, a person, is next.
    void LandOn(const LandingCase& landing) {
        Player& red = AddPlayer(kRed, true);
        Player& yellow = AddPlayer(kYellow, false);
        red.square = landing.square;
        // Handing over a booth this way leaves the money alone, as the OwnBooth row's 31 shows, so
        // the expected sums count only what the landing itself costs.
        if (landing.redOwns >= 0) {
            Model().Buy(landing.redOwns, red);
        }
        if (landing.yellowOwns >= 0) {
            Model().Buy(landing.yellowOwns, yellow);
        }
        for (const int32_t amount : landing.pot) {
            Model().m_pot.Push(amount);
        }
        Model().m_currentPlayer = 0;
        LoadDie({2}); // the train's roll
        // A chance square draws a booth card of a free pair: a free booth.
        Model().m_chanceDeck[size_t(Model().m_deckPosition)] = 1;
        StartBoard(kLanded);
        for (const int32_t square : {landing.redOwns, landing.yellowOwns}) {
            // An unused entry is -1, which is no square and must not reach the view.
            if (square >= 0) {
                m_board->m_view.ShowOwnedBooth(Model(), square);
            }
        }
    }
};

TEST_P(LandingTest, TheSquaresKindChoosesTheRuleAndTheTurnEndsAsItSays) {
    const LandingCase& landing = GetParam();
    LandOn(landing);
    // Stops at the very first state after kLanded, so the rule's choice and its pending state are
    // read before a later state can use them up.
    ASSERT_TRUE(TickUntil([&] { return m_board->m_state != kLanded; }));
    EXPECT_EQ(m_board->m_state, landing.next);
    EXPECT_EQ(m_board->m_pendingState[0], landing.pending);
    std::set<uint32_t> visited;
    ASSERT_TRUE(TickUntil(
        [&] {
            // Noted before the comparison, so the final kTurnStart is included. Sampling is once a
            // tick, so a state entered and left within one tick would not show up. Where the rule
            // leads straight to kTurnStart, this wait ends without ticking.
            visited.insert(m_board->m_state);
            return m_board->m_state == kTurnStart;
        },
        5000))
        << "stopped in state " << m_board->m_state;
    const Player& red = Model().PlayerAt(0);
    EXPECT_EQ(red.money, landing.money);
    EXPECT_EQ(red.square, landing.endSquare);
    EXPECT_EQ(Model().m_pot.Total(), landing.potTotal);
    // Red is a computer, so no landing may stop to have a destination chosen.
    EXPECT_EQ(visited.count(kChooseDestination), 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, LandingTest, ::testing::Values(
    LandingCase{"Start", 0, -1, -1, {}, kTurnStart, kNoPendingState, 31, 0, 0},
    LandingCase{"Chance", 1, -1, -1, {}, kChancePresenter, kNoPendingState, 31, 1, 0},
    LandingCase{"Lunch", 10, -1, -1, {}, kTurnStart, kNoPendingState, 31, 10, 0},
    LandingCase{"FreeBooth", 6, -1, -1, {}, kBuyBooth, kNoPendingState, 29, 6, 0},
    LandingCase{"FreeActivityBooth", 11, -1, -1, {}, kBuyBooth, kNoPendingState, 29, 11, 0},
    LandingCase{"OwnBooth", 6, 6, -1, {}, kTurnStart, kNoPendingState, 31, 6, 0},
    LandingCase{"OthersBooth", 6, -1, 6, {}, kPayment, kRideVideo, 29, 6, 0},
    LandingCase{"Rail", 5, -1, -1, {}, kTrain, kNoPendingState, 29, 7, 0},
    LandingCase{"RedRail", 29, -1, -1, {}, kTrain, kNoPendingState, 26, 31, 0},
    LandingCase{"Fireworks", 8, -1, -1, {}, kPayment, kShow, 29, 8, 2},
    LandingCase{"WaterShow", 24, -1, -1, {}, kPayment, kShow, 29, 24, 2},
    LandingCase{"EmptyLooseChange", 16, -1, -1, {}, kCollectLooseChange, kNoPendingState, 31, 16, 0},
    LandingCase{"LooseChange", 16, -1, -1, {2, 3, 2}, kCollectLooseChange, kNoPendingState, 38, 16, 0},
    LandingCase{"GoToLunch", 26, -1, -1, {}, kPayment, kGoToLunch, 28, 10, 3}));
// clang-format on

class LandingFixture : public TurnFixture {
protected:
    // The reference to red is taken before yellow is added and used afterwards, so the model must
    // keep its players in place as it grows.
    Player& RedComputerOn(int32_t square) {
        Player& red = AddPlayer(kRed, true);
        AddPlayer(kYellow, false);
        red.square = square;
        Model().m_currentPlayer = 0;
        return red;
    }
};

// Owning both 6 and 7 doubles the fare of 2 to 4, and yellow gains exactly what red loses.
TEST_F(LandingFixture, AFareOfAJoinedPairIsDoubledAndPaidToTheOwner) {
    RedComputerOn(6);
    Player& yellow = Model().PlayerAt(1);
    Model().Buy(6, yellow);
    Model().Buy(7, yellow);
    StartBoard(kLanded);
    ASSERT_TRUE(TickUntilState(kRideVideo));
    EXPECT_EQ(Model().PlayerAt(0).money, kStartingMoney - 4);
    EXPECT_EQ(yellow.money, kStartingMoney + 4);
}

TEST_F(LandingFixture, BuyingTheSecondBoothJoinsThePairInTheOwnersColour) {
    Player& red = RedComputerOn(6);
    // Red already has 7, so buying 6 on landing completes the pair.
    Model().Buy(7, red);
    StartBoard(kLanded);
    m_board->m_view.ShowOwnedBooth(Model(), 7);
    // Marks the end of the event log, so that only events from the purchase onwards are counted.
    const size_t before = test::BoardLogEvents().size();
    std::set<uint32_t> visited;
    ASSERT_TRUE(TickUntil([&] {
        visited.insert(m_board->m_state);
        return m_board->m_state == kTurnStart;
    }));
    EXPECT_EQ(visited.count(kBoothsJoin), 1u);
    EXPECT_EQ(CountEvents("buy", before), 1u);
    const BoardView& view = m_board->m_view;
    EXPECT_TRUE(view.m_doubleBooths[1]->m_visible);
    // The sprite's frame number is the owner's colour.
    EXPECT_EQ(view.m_doubleBooths[1]->m_frame, uint32_t(kRed));
    EXPECT_FALSE(view.m_booths[2]->m_visible);
    EXPECT_FALSE(view.m_booths[3]->m_visible);
    // Whatever carries the joining has to be gone by the time the next turn starts.
    EXPECT_FALSE(view.m_join);
    // The computer's join is not spoken.
    const std::vector<int32_t> kinds = SpeechKindsFrom(before);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechBoothsJoined), 0);
}

TEST_F(LandingFixture, ABoughtBoothFadesInInTheBuyersColour) {
    RedComputerOn(14);
    Model().PlayerAt(0).colour = kRed;
    StartBoard(kLanded);
    ASSERT_TRUE(TickUntilState(kBoothFadeIn));
    // One tick inside kBoothFadeIn lets the state act before the sprite is examined.
    Tick();
    // Booth 6 is the sprite for square 14.
    const GSI_CSprite& booth = *m_board->m_view.m_booths[6];
    EXPECT_TRUE(booth.m_visible);
    EXPECT_EQ(booth.FadeMode(), GSI_FadeMode::In);
    ASSERT_TRUE(TickUntilState(kTurnStart));
    EXPECT_EQ(booth.FadeMode(), GSI_FadeMode::None);
    EXPECT_EQ(booth.m_frame, uint32_t(kRed));
}

TEST_F(LandingFixture, TheEmptyPotGivesItsLineAndNoMoney) {
    RedComputerOn(16);
    StartBoard(kLanded);
    // Taken after the board has started, so lines spoken during start-up do not count.
    const size_t before = test::BoardLogEvents().size();
    ASSERT_TRUE(TickUntilState(kTurnStart));
    const std::vector<int32_t> kinds = SpeechKindsFrom(before);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechLooseChange), 1);
    EXPECT_EQ(CountEvents("reward", before), 0u);
    EXPECT_FALSE(m_board->m_view.m_pot->m_visible);
}

// Starts directly in kPassReward and stops at kLanded, before the landing rule of square 0 can
// act, so the 2 gained come from the reward alone.
TEST_F(LandingFixture, ThePassRewardAfterAChanceMoveGivesTwoThenLands) {
    Player& red = RedComputerOn(0);
    StartBoard(kPassReward);
    ASSERT_TRUE(TickUntilState(kLanded));
    EXPECT_EQ(red.money, kStartingMoney + 2);
    EXPECT_EQ(CountEvents("reward", m_firstEvent), 1u);
}

} // namespace
