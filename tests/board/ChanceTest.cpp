// Chance cards: the deck and its shuffle, drawing past pairs one player owns
// completely, each kind of card carried out from the landing to the next
// turn, the booth dialogs of a person, the computer's choice, the takeover
// of a booth and the drive by the camera film.
#include "TurnFixture.h"
#include "core/AppState.h"
#include "core/Random.h"

#include <algorithm>
#include <set>

namespace {

using test::CountEvents;
using test::SpeechKindsFrom;
using test::TurnFixture;

constexpr int32_t kBalloon = 2; // the pair of card 9
constexpr int32_t kCotton = 3;
constexpr int32_t kBalloonCard = 9;

// A multiset ignores the order but counts duplicates, so a shuffle that lost one card and doubled
// another would still be noticed.
std::multiset<int32_t> Cards(const std::array<int32_t, kDeckSize>& deck) {
    return {deck.begin(), deck.end()};
}

TEST(ChanceDeck, TheShuffleMovesTheCardsWithTwoHundredRandomValuesAndKeepsThePosition) {
    SeedRandom(77.0);
    BoardModel model;
    // The deck is put in its known order after the model is built, so that the comparison with
    // kInitialDeck below shows what this one shuffle did.
    model.m_chanceDeck = kInitialDeck;
    model.m_deckPosition = 5;
    SeedRandom(4242.0);
    model.ShuffleDeck();
    // The next value after the shuffle tells how many it used: seeded alike, a generator that has
    // given exactly 200 values must go on with the same one. A shuffle with 199 or 201 draws would
    // be out of step.
    const uint32_t after = NextRandom();
    SeedRandom(4242.0);
    for (int i = 0; i < 200; ++i) {
        NextRandom();
    }
    EXPECT_EQ(NextRandom(), after);
    EXPECT_EQ(Cards(model.m_chanceDeck), Cards(kInitialDeck));
    EXPECT_NE(model.m_chanceDeck, kInitialDeck);
    EXPECT_EQ(model.m_deckPosition, 5);

    // Reset shuffles the same cards again, and the position carries over.
    const std::array<int32_t, kDeckSize> before = model.m_chanceDeck;
    model.Reset();
    EXPECT_EQ(Cards(model.m_chanceDeck), Cards(kInitialDeck));
    EXPECT_NE(model.m_chanceDeck, before);
    EXPECT_EQ(model.m_deckPosition, 5);
}

TEST(ChanceDeck, TheTwentyCardsAreTwelveMoveCardsAndEightBoothPairs) {
    std::set<int32_t> pairs;
    for (const ChanceCard& card : kChanceCards) {
        // A card's id is its index in the table, which lets the deck hold plain numbers that are
        // looked up in kChanceCards.
        EXPECT_EQ(card.id, int32_t(&card - kChanceCards.data()));
        if (card.type == CardType::Booth) {
            EXPECT_EQ(kSquares[size_t(card.first)].partner, card.second) << "card " << card.id;
            pairs.insert(kSquares[size_t(card.first)].group);
        }
    }
    // The set drops repeated groups, so two cards for one pair cannot hide that another pair has
    // none.
    EXPECT_EQ(pairs.size(), size_t(kGroupCount));
}

struct DrawCase {
    const char* name;
    std::vector<int32_t> deck;                       // from slot 22 on, round the ring
    std::vector<std::pair<int32_t, int32_t>> owners; // square, player
    int32_t card;                                    // the card drawn
    int32_t position;                                // the deck's position afterwards
};

std::ostream& operator<<(std::ostream& out, const DrawCase& draw) {
    return out << draw.name;
}

class DrawTest : public ::testing::TestWithParam<DrawCase> {};

// Draws once from slot 22 and checks which card came and where the deck stands. In PairOfOnePlayer
// yellow owns 2 and 3, so card 9 in slot 22 is passed over, card 2 comes from slot 23 and the
// position wraps to 0. With the pair split between two players, card 9 is drawn and the position
// is 23.
TEST_P(DrawTest, BoothCardsOfAPairOnePlayerOwnsArePassedOver) {
    const DrawCase& draw = GetParam();
    BoardModel model;
    Player& red = model.AddPlayer(kRed, false);
    Player& yellow = model.AddPlayer(kYellow, false);
    for (const auto& [square, player] : draw.owners) {
        model.Buy(square, player == 0 ? red : yellow);
    }
    model.m_deckPosition = 22;
    for (size_t i = 0; i < draw.deck.size(); ++i) {
        // The chosen cards go round the end of the ring: with four cards they fill slots 22, 23, 0
        // and 1. In that case both 9s are passed over, 10 comes from slot 0 and the position ends
        // at 1.
        model.m_chanceDeck[(22 + i) % kDeckSize] = draw.deck[i];
    }
    EXPECT_EQ(model.DrawCard(), draw.card);
    EXPECT_EQ(model.m_deckPosition, draw.position);
    // This must also hold when the position has wrapped to 0 and the card drawn lies in the last
    // slot.
    EXPECT_EQ(model.LastCard(), draw.card);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DrawTest, ::testing::Values(
    DrawCase{"FreePair", {9, 2}, {}, 9, 23},
    DrawCase{"OneBoothOwned", {9, 2}, {{2, 1}}, 9, 23},
    DrawCase{"PairOfTwoPlayers", {9, 2}, {{2, 0}, {3, 1}}, 9, 23},
    DrawCase{"PairOfOnePlayer", {9, 2}, {{2, 1}, {3, 1}}, 2, 0},
    DrawCase{"TwoPassedOverRoundTheRing", {9, 9, 10, 18}, {{2, 0}, {3, 0}}, 10, 1},
    DrawCase{"MoveCardAtTheLastSlot", {5, 18}, {{18, 0}, {19, 0}}, 18, 0}));
// clang-format on

// The red computer (or person) on a chance square, yellow a person; the
// deck's next card is chosen.
class ChanceFixture : public TurnFixture {
protected:
    // Red has to be added first: the current player is set to index 0, and Yellow() reads index 1.
    // The card goes into the slot the deck draws from next, but a booth card is still passed over
    // if one player owns its whole pair, so a test must not give both booths to one player.
    Player& RedOn(int32_t square, int32_t card, bool computer = true) {
        Player& red = AddPlayer(kRed, computer);
        AddPlayer(kYellow, false);
        red.square = square;
        Model().m_currentPlayer = 0;
        Model().m_chanceDeck[size_t(Model().m_deckPosition)] = card;
        return red;
    }
    Player& Yellow() { return Model().PlayerAt(1); }

    void Own(const std::vector<int32_t>& squares, Player& player) {
        for (const int32_t square : squares) {
            // Buy records the owner and joins pairs but leaves the wallet alone, so a test's
            // expected money still counts from the full starting amount.
            Model().Buy(square, player);
        }
    }
    // The booths were put straight into the model, not bought through the board's states, so the
    // view is told of each square here. It is called after StartBoard and also covers squares
    // nobody owns.
    void ShowBooths() {
        for (int32_t square = 0; square < kSquareCount; ++square) {
            m_board->m_view.ShowOwnedBooth(Model(), square);
        }
    }

    // Ticks to the next turn, noting every state on the way.
    std::set<uint32_t> PlayToTurnStart() {
        // The state is noted before it is compared, so the set also holds kTurnStart. EXPECT is
        // used since a gtest ASSERT cannot stand in a function that returns a value; after a
        // failure the caller still gets the states seen so far.
        std::set<uint32_t> visited;
        EXPECT_TRUE(TickUntil(
            [&] {
                visited.insert(m_board->m_state);
                return m_board->m_state == kTurnStart;
            },
            5000))
            << "stopped in state " << m_board->m_state;
        return visited;
    }
};

// Money is counted from the starting 31. Lunch from square 17 takes 3 and the way past square 0
// brings 2, which leaves 30 with 3 in the pot. A fare of 3 on yellow's ride leaves 28 and an empty
// pot, since that money goes to the owner.
struct CardCase {
    const char* name;
    int32_t card;
    int32_t square;
    std::vector<int32_t> redOwns;
    std::vector<int32_t> yellowOwns;
    uint32_t carriedOut; // the state the card leads to after it is shown
    uint32_t visits;     // a state on the way, or kNoPendingState
    int32_t endSquare;
    int32_t money; // red's
    int32_t pot;
    int32_t redGets; // the square the card gave red, -1 none
    int32_t loggedSquare;
};

std::ostream& operator<<(std::ostream& out, const CardCase& card) {
    return out << card.name;
}

class CardTest : public ChanceFixture, public ::testing::WithParamInterface<CardCase> {};

// Follows one card from the landing to the next turn: the presenter announces it, the card is
// shown, its effect is carried out, and then the model and the log are compared with the case.
TEST_P(CardTest, EachCardIsShownThenCarriedOutForTheComputer) {
    const CardCase& c = GetParam();
    Player& red = RedOn(c.square, c.card);
    Own(c.redOwns, red);
    Own(c.yellowOwns, Yellow());
    StartBoard(kLanded);
    ShowBooths();
    ASSERT_TRUE(TickUntilState(kChancePresenter));
    EXPECT_EQ(m_board->m_lastCard, c.card);
    ASSERT_TRUE(TickUntilState(kChanceCard));
    ASSERT_TRUE(TickUntil([&] { return m_board->m_state != kChanceCard; }));
    // Read as soon as the card's state is left, so this is the state the card itself chose and not
    // a later one.
    EXPECT_EQ(m_board->m_state, c.carriedOut);
    const std::set<uint32_t> visited = PlayToTurnStart();
    if (c.visits != kNoPendingState) {
        EXPECT_EQ(visited.count(c.visits), 1u);
    }
    // The two dialogs are for persons; a computer goes straight to taking a booth.
    EXPECT_EQ(visited.count(kChooseBooth) + visited.count(kConfirmBooth), 0u);
    EXPECT_EQ(red.square, c.endSquare);
    EXPECT_EQ(red.money, c.money);
    EXPECT_EQ(Model().m_pot.Total(), c.pot);
    // -1 means that the card gave no booth, and it must not be used as a square.
    if (c.redGets >= 0) {
        EXPECT_EQ(Model().OwnerOf(c.redGets), &red);
    }
    const auto& events = test::BoardLogEvents();
    // The search starts at the test's own first event, as the log may hold card events from before
    // it.
    const auto card = std::find_if(events.begin() + ptrdiff_t(m_firstEvent), events.end(),
                                   [](const test::LogEvent& e) { return e.what == "card"; });
    ASSERT_NE(card, events.end());
    EXPECT_EQ(card->a, c.card);
    // For a booth card this is the booth that was taken, for a move card the square it leads to.
    EXPECT_EQ(card->b, c.loggedSquare);
    EXPECT_EQ(card->colour, kRed);
    EXPECT_EQ(card->text, kChanceCards[size_t(c.card)].type == CardType::Booth ? "booth" : "move");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cards, CardTest, ::testing::Values(
    CardCase{"BoothBesideAnOthersBooth", 9, 1, {}, {2}, kTakeBooth, kBoothFadeIn, 1, 31, 0, 3, 3},
    CardCase{"BoothBesideOwnJoinsThePair", 9, 1, {2}, {}, kTakeBooth, kBoothsJoin, 1, 31, 0, 3, 3},
    CardCase{"FirstTakenFromItsOwner", 9, 4, {3}, {2}, kTakeBooth, kReplaceBooth, 4, 31, 0, 2, 2},
    CardCase{"SecondTakenWhenTheFirstIsOwn", 9, 4, {2}, {3}, kTakeBooth, kBoothsJoin, 4, 31, 0, 3, 3},
    CardCase{"ToSquareZeroFromSquareOne", 18, 1, {}, {}, kChanceDrive, kPassReward, 0, 33, 0, -1, 0},
    CardCase{"ToSquareZeroFromSquare25", 18, 25, {}, {}, kChanceDrive, kPassReward, 0, 33, 0, -1, 0},
    CardCase{"LunchChargesThePotFirst", 13, 1, {}, {}, kPayment, kChanceDrive, 10, 28, 3, -1, 10},
    CardCase{"LunchFrom17PassesSquareZero", 13, 17, {}, {}, kPayment, kPassReward, 10, 30, 3, -1, 10},
    CardCase{"ToAFreeRideBuysIt", 2, 1, {}, {}, kChanceDrive, kBuyBooth, 11, 29, 0, 11, 11},
    CardCase{"ToAnOthersRidePaysTheFare", 17, 9, {}, {14}, kChanceDrive, kRideVideo, 14, 28, 0, -1, 14}));
// clang-format on

TEST_F(ChanceFixture, ABoothTakenFromItsOwnerRemembersTheFormerOwnerAndJoinsTheNewOwnersPair) {
    Player& red = RedOn(1, kBalloonCard);
    Own({kCotton}, red);
    // With the pair split between the two players card 9 can be drawn, and since red holds the
    // other half, the computer goes for yellow's booth.
    Own({kBalloon}, Yellow());
    StartBoard(kLanded);
    ShowBooths();
    bool takeoverShown = false;
    std::set<uint32_t> visited;
    ASSERT_TRUE(TickUntil(
        [&] {
            visited.insert(m_board->m_state);
            const ChanceView& view = m_board->m_chanceView;
            // Both sprites are gone again by the next turn, so the moment when they exist together
            // is caught on the way and remembered.
            takeoverShown = takeoverShown || (view.m_in && view.m_out && view.m_out->m_visible);
            return m_board->m_state == kTurnStart;
        },
        5000));
    EXPECT_EQ(visited.count(kReplaceBooth), 1u);
    EXPECT_EQ(visited.count(kBoothsJoin), 1u);
    EXPECT_TRUE(takeoverShown);
    EXPECT_EQ(m_board->m_formerOwner, &Yellow());
    EXPECT_EQ(m_board->m_cardTarget, kBalloon);
    for (const int32_t square : {kBalloon, kCotton}) {
        const BoothOwnership& record = *Model().m_squares[size_t(square)].ownership;
        EXPECT_EQ(record.owner, &red);
        EXPECT_EQ(record.pairOwned, 1);
        // The taken booth and the one red had both double: the pair's price of 1 becomes a fare of
        // 2.
        EXPECT_EQ(record.fare, 2 * kSquares[size_t(square)].amount);
    }
    const GSI_CSprite& pair = *m_board->m_view.m_doubleBooths[0];
    EXPECT_TRUE(pair.m_visible);
    // The joined pair's sprite uses its step for the owner's colour.
    EXPECT_EQ(pair.Step(), kRed);
    EXPECT_FALSE(m_board->m_chanceView.m_in);
    EXPECT_FALSE(m_board->m_chanceView.m_out);
    // The former owner gets nothing for the booth.
    EXPECT_EQ(Yellow().money, kStartingMoney);
    const std::vector<int32_t> kinds = SpeechKindsFrom(m_firstEvent);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechChanceBoothTaken), 1);
}

TEST_F(ChanceFixture, TheComputerTakesTheSecondOfTwoBoothsForRandomValues50To99) {
    RedOn(1, kBalloonCard);
    StartBoard(kChanceCard);
    int second = 0;
    constexpr int kDraws = 200;
    for (int i = 0; i < kDraws; ++i) {
        // Both booths have to be free in each round. With one of them owned the cards above lead
        // to a fixed booth, and there would be nothing to choose.
        Model().m_squares[kBalloon].ownership.reset();
        Model().m_squares[kCotton].ownership.reset();
        // The board was started past the state in which a card is drawn, so the card is set by
        // hand.
        m_board->m_lastCard = kBalloonCard;
        Enter(kChanceCard);
        m_board->m_step[kChanceCard] = 3; // the card has faded out
        SeedRandom(double(1000 + i));
        // Looks at the value the computer is about to get; seeding again rewinds the generator, so
        // the tick draws the same one. A remainder of 49 gives the first booth, 50 the second.
        // This relies on the choice being the first random draw in that tick.
        const bool takesSecond = NextRandom() % 100 > 49;
        SeedRandom(double(1000 + i));
        Tick();
        ASSERT_EQ(m_board->m_state, kTakeBooth);
        EXPECT_EQ(m_board->m_cardTarget, takesSecond ? kCotton : kBalloon) << "draw " << i;
        second += m_board->m_cardTarget == kCotton ? 1 : 0;
    }
    // Of 200 draws the second booth must come more than 70 and fewer than 130 times. The seeds are
    // fixed, so the result is the same on each run.
    EXPECT_GT(second, kDraws * 35 / 100);
    EXPECT_LT(second, kDraws * 65 / 100);
}

struct DialogCase {
    const char* name;
    std::vector<int32_t> redOwns;
    std::vector<int32_t> yellowOwns;
    std::vector<int32_t> blueOwns;
    uint32_t dialog;
    int32_t opening; // the speech kind as it opens
    // In the choosing dialog area 1 is the second booth of the pair and area 2 the first. In the
    // confirming dialog area 1 accepts the one booth on offer.
    int area;        // clicked
    int32_t redGets;
};

std::ostream& operator<<(std::ostream& out, const DialogCase& dialog) {
    return out << dialog.name;
}

class DialogTest : public ChanceFixture, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogTest, APersonClicksTheBoothTheDialogOffers) {
    const DialogCase& c = GetParam();
    Player& red = RedOn(1, kBalloonCard, false);
    Own(c.redOwns, red);
    Own(c.yellowOwns, Yellow());
    // Blue joins in each case, even without booths, and comes after yellow so that Yellow() still
    // finds index 1.
    Own(c.blueOwns, AddPlayer(kBlue, false));
    Model().m_currentPlayer = 0;
    StartBoard(kLanded);
    ShowBooths();
    ASSERT_TRUE(TickUntilState(c.dialog));
    // The state begins before its dialog is up, so the click has to wait for the dialog itself.
    ASSERT_TRUE(TickUntil([&] { return m_board->m_chanceView.DialogShown(); }));
    const std::vector<int32_t> kinds = SpeechKindsFrom(m_firstEvent);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), c.opening), 1);
    EXPECT_FALSE(m_board->m_view.InfoPanelShown());
    ClickAt(PointOnMap(m_board->m_mouse, c.area));
    const std::set<uint32_t> visited = PlayToTurnStart();
    EXPECT_EQ(visited.count(kTakeBooth), 1u);
    EXPECT_EQ(Model().OwnerOf(c.redGets), &red);
    EXPECT_FALSE(m_board->m_chanceView.m_dialog);
    EXPECT_EQ(m_board->m_mouse.MapName(), "data/gfx/hotspot/hsboard.png");
    const std::vector<int32_t> named = SpeechKindsFrom(m_firstEvent);
    // The booth's name may be spoken more than once, so this asks for at least one, unlike the
    // opening line, which must come exactly once.
    EXPECT_GE(std::count(named.begin(), named.end(), kSpeechBoothName), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTest, ::testing::Values(
    DialogCase{"BothFreeSecondClicked", {}, {}, {}, kChooseBooth, kSpeechChooseFreeBooths, 1, kCotton},
    DialogCase{"BothFreeFirstClicked", {}, {}, {}, kChooseBooth, kSpeechChooseFreeBooths, 2, kBalloon},
    DialogCase{"BothOthersSecondClicked", {}, {kBalloon}, {kCotton}, kChooseBooth, kSpeechChooseOwnedBooths, 1, kCotton},
    DialogCase{"OneFreeConfirmed", {}, {kBalloon}, {}, kConfirmBooth, kSpeechConfirmFreeBooth, 1, kCotton},
    DialogCase{"OthersBesideOwnConfirmed", {kBalloon}, {kCotton}, {}, kConfirmBooth, kSpeechConfirmOwnedBooth, 1, kCotton}));
// clang-format on

struct DriveCase {
    const char* name;
    int32_t card;
    int32_t from;
    // The film runs on past square 0 instead of jumping back. Square 0 is at frame 198, so the
    // drive from 20 to 14, which passes it, stops at 285.
    int32_t stopFrame;
    bool passes;
};

std::ostream& operator<<(std::ostream& out, const DriveCase& drive) {
    return out << drive.name;
}

class DriveTest : public ChanceFixture, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveTest, TheCameraFilmDrivesToTheCardsSquareAndPaysForPassingSquareZeroOnce) {
    const DriveCase& c = GetParam();
    Player& red = RedOn(c.from, c.card);
    StartBoard(kLanded);
    ASSERT_TRUE(TickUntilState(kChanceDrive));
    // -1 stands for no frame seen yet: the first frame is kept once it is set, while the last one
    // follows the film.
    int32_t firstFrame = -1;
    int32_t lastFrame = -1;
    ASSERT_TRUE(TickUntil([&] {
        // The state can be current while the film is not open, and the frame is read only while it
        // is.
        if (m_board->m_film.IsOpen()) {
            const int32_t frame = m_board->m_film.Player().CurrentFrame();
            firstFrame = firstFrame < 0 ? frame : firstFrame;
            lastFrame = frame;
            EXPECT_TRUE(m_board->m_videoPlaying);
        }
        return m_board->m_state != kChanceDrive;
    }));
    EXPECT_EQ(firstFrame, kSquares[size_t(c.from)].cameraFrame);
    EXPECT_EQ(lastFrame, c.stopFrame);
    EXPECT_FALSE(m_board->m_videoPlaying);
    EXPECT_EQ(m_board->m_state, c.passes ? kPassReward : kLanded);
    // Stops at the landing, before a fare or a purchase on the target square can change the money,
    // so the difference from the starting amount is the reward alone.
    ASSERT_TRUE(TickUntilState(kLanded));
    const int32_t target = kChanceCards[size_t(c.card)].first;
    EXPECT_EQ(red.square, target);
    EXPECT_EQ(red.money, kStartingMoney + (c.passes ? kPassRewardAmount : 0));
    EXPECT_EQ(CountEvents("reward", m_firstEvent), c.passes ? 1u : 0u);
    const auto& events = test::BoardLogEvents();
    const auto move = std::find_if(events.begin() + ptrdiff_t(m_firstEvent), events.end(),
                                   [](const test::LogEvent& e) { return e.what == "move"; });
    // The iterator is read below, so a missing event has to end the test here.
    ASSERT_NE(move, events.end());
    EXPECT_EQ(move->a, c.from);
    EXPECT_EQ(move->b, target);
    EXPECT_EQ(move->c, c.passes ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Drives, DriveTest, ::testing::Values(
    DriveCase{"AheadOnTheFirstLap", 16, 25, 179, false},
    DriveCase{"ToSquareZero", 18, 17, 198, true},
    DriveCase{"BehindOnTheSecondLap", 17, 20, 285, true}));
// clang-format on

TEST_F(ChanceFixture, ALunchChargeThatEmptiesTheWalletEndsTheGameBeforeTheDrive) {
    Player& red = RedOn(1, 13);
    // Just the price of the lunch, so the payment succeeds and leaves the wallet at 0.
    red.money = 3;
    StartBoard(kLanded);
    ASSERT_TRUE(TickUntilState(kPayment));
    // The drive waits as the state to enter after the payment. The end of the game must win over
    // it.
    EXPECT_EQ(m_board->m_pendingState[0], kChanceDrive);
    std::set<uint32_t> visited;
    ASSERT_TRUE(TickUntil(
        [&] {
            visited.insert(m_board->m_state);
            return m_board->m_state == kGameEnd;
        },
        3000));
    EXPECT_EQ(red.money, 0);
    EXPECT_EQ(Model().m_pot.Total(), 3);
    // Red has not moved and no film was opened, so the waiting drive was dropped and not merely
    // cut short.
    EXPECT_EQ(red.square, 1);
    EXPECT_FALSE(m_board->m_film.IsOpen());
    EXPECT_EQ(visited.count(kPassReward) + visited.count(kLanded), 0u);
    // The quit request is kept outside the board and would otherwise last beyond this test.
    ClearQuitRequest();
}

} // namespace
