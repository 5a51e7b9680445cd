// What the board shows and how it answers the mouse: the tokens' drawing
// order, the information panel, the exit sign, the wallets' names and the
// presenter's help.
#include "GSI/RenderList.h"
#include "ScriptedStage.h"
#include "TurnFixture.h"

namespace {

using test::SpeechKindsFrom;
using test::TurnFixture;

// Adds a view of the draw order to the turn fixture: RenderOnce collects one frame's entries,
// IndexOf turns a sprite into its place among them, and a higher place means drawn later, so on
// top. Tests set up players and model first, then start the board in a chosen state and tick it.
class PresentationTest : public TurnFixture {
protected:
    // The render entries of one call of the render callback, in order.
    std::vector<const RenderEntry*> RenderOnce() {
        GSI_RenderList& list = GSI_RenderListAt(GSI_CurrentRenderList());
        // Emptied first, or entries of an earlier frame would stand before the new ones. The
        // pointers handed out belong to this list, so use them before the next frame is rendered.
        GSI_FreeRenderList(list);
        m_board->Render();
        std::vector<const RenderEntry*> entries;
        for (const RenderEntry* entry = list.head; entry != nullptr; entry = entry->next) {
            entries.push_back(entry);
        }
        return entries;
    }

    // Where sprite's entry stands in entries; -1 when it is not drawn.
    static int IndexOf(const std::vector<const RenderEntry*>& entries, const GSI_CSprite& sprite) {
        // An entry is matched by its frame index and the sprite's top left corner on the screen.
        // The first match counts, so the sprite must already be in its final position when this is
        // called.
        const GSI_DirtyRect rect = GSI_SpriteScreenRect(sprite);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i]->frameIndex == sprite.m_frame && entries[i]->m_xPos == rect.left &&
                entries[i]->m_yPos == rect.top) {
                return int(i);
            }
        }
        return -1;
    }

    // True only if the condition holds after each of the ticks; the first failure ends it. The
    // condition is called once per tick, so it may also count, as the payment test does.
    bool Hold(int ticks, const std::function<bool()>& always) {
        for (int i = 0; i < ticks; ++i) {
            Tick();
            if (!always()) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(PresentationTest, OfTwoTokensOnOneSquareTheLowerReachingIsDrawnOnTop) {
    for (const int32_t square : {5, 20}) {
        Player& red = AddPlayer(kRed, false);
        Player& blue = AddPlayer(kBlue, false);
        red.square = square;
        blue.square = square;
        StartBoard(kTurnStart);
        Tick();
        const int32_t redBottom = GSI_SpriteScreenRect(*red.token).bottom;
        const int32_t blueBottom = GSI_SpriteScreenRect(*blue.token).bottom;
        // With equal bottoms neither token would have to be on top and the comparison below would
        // prove nothing.
        ASSERT_NE(redBottom, blueBottom) << "the cars of square " << square << " reach as low";
        const std::vector<const RenderEntry*> entries = RenderOnce();
        const int redIndex = IndexOf(entries, *red.token);
        const int blueIndex = IndexOf(entries, *blue.token);
        ASSERT_GE(redIndex, 0);
        ASSERT_GE(blueIndex, 0);
        // One comparison covers both outcomes: if red reaches lower it must come later in the
        // list, and if blue does, red must come earlier.
        EXPECT_EQ(redIndex > blueIndex, redBottom > blueBottom) << "square " << square;
        // Gives the next square a fresh board without the two players. Ending each round with
        // SetUp keeps the calls paired, since the framework still runs its own TearDown after the
        // last round.
        TearDown();
        SetUp();
    }
}

TEST_F(PresentationTest, ASpecialSquaresAnimationIsDrawnInItsTokensPlace) {
    Player& red = AddPlayer(kRed, true);
    AddPlayer(kYellow, false);
    red.square = 26;
    Model().m_currentPlayer = 0;
    StartBoard(kGoToLunch);
    Tick();
    const BoardView& view = m_board->m_view;
    ASSERT_TRUE(view.m_event);
    const std::vector<const RenderEntry*> entries = RenderOnce();
    // The event sprite stands in for the token, so the token must be missing from the frame, not
    // merely covered.
    EXPECT_EQ(IndexOf(entries, *red.token), -1);
    // Square 10 is on the lower half: drawn after the double booths.
    EXPECT_GT(IndexOf(entries, *view.m_event), IndexOf(entries, *view.m_doubleBooths[0]));
}

TEST_F(PresentationTest, TheInformationPanelFollowsTheSquaresButNeverShowsDuringAPayment) {
    Player& red = AddPlayer(kRed, true);
    AddPlayer(kYellow, false);
    red.square = 12;
    Model().m_currentPlayer = 1; // the turn passes to red
    // The loaded 2 takes red from square 12 to square 14, where the payment below comes due.
    LoadDie({2});
    StartBoard(kTurnStart);
    const BoardView& view = m_board->m_view;
    // A square's area on the mouse map is its number plus one, so area 21 is square 20. The
    // panel's step is the plain square number, 20.
    MoveMouseTo(PointOf(20 + 1));
    // Ten ticks of 40 ms make 400 ms, still short of the 500 ms delay; the 20 ticks allowed next
    // reach well past it.
    for (int i = 0; i < 10; ++i) {
        Tick();
    }
    EXPECT_FALSE(view.InfoPanelShown()) << "before 500 ms over the squares";
    ASSERT_TRUE(TickUntil([&] { return view.InfoPanelShown(); }, 20));
    EXPECT_EQ(view.m_infoPanel->Step(), 20u);
    EXPECT_TRUE(view.m_glow->m_visible);

    // Red lands on the haunted house, a free booth, and pays for it while
    // the mouse stays over the squares: the hover panel and glow are gone,
    // and the payment's own panel shows the square being paid for, never the
    // one under the mouse.
    ASSERT_TRUE(TickUntilState(kPayment));
    // Copied now, because the payment can end and the turn pass on during the 1000 ticks that
    // follow.
    const int32_t paidFor = Current().square;
    int paymentTicks = 0;
    // Ticks outside the payment pass unchecked. During it the glow must be off, and the panel
    // either hidden or on the square paid for, never on 20.
    EXPECT_TRUE(Hold(1000, [&] {
        paymentTicks += m_board->m_state == kPayment ? 1 : 0;
        return m_board->m_state != kPayment ||
               (!view.m_glow->m_visible &&
                (!view.InfoPanelShown() || view.m_infoPanel->Step() == uint32_t(paidFor)));
    }));
    // Without this count the check above would also pass if the payment were over at once.
    EXPECT_GT(paymentTicks, 10);
}

TEST_F(PresentationTest, TheExitSignInterruptsAStateAndTheQuitDialogGoesBackToIt) {
    AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    StartBoard(kTurnStart);
    LoadDie({4});
    ASSERT_TRUE(TickUntil([&] { return m_board->m_step[kTurnStart] == 1; }));
    Click(kDieArea);
    ASSERT_TRUE(TickUntilState(kChooseDestination));
    Tick();
    std::vector<uint32_t> handlers;
    // Samples the previous state while the click is ticked through, so the quit dialog is noticed
    // at whichever of these ticks it ran.
    Click(kExitArea, [&] { handlers.push_back(m_board->m_previousState); });
    EXPECT_NE(std::find(handlers.begin(), handlers.end(), kQuitDialog), handlers.end());
    // This is where the dialog finds its way back: the state that the exit sign broke into.
    EXPECT_EQ(m_board->m_interruptedState, kChooseDestination);
    ASSERT_EQ(m_board->m_state, kQuitDialog);
    // Staying in the game: back from the dialog, the destination is still to
    // be chosen.
    constexpr int kStayArea = 2;
    // The dialog brings its own mouse map. The stay area must be looked up on that map, so the
    // click waits until it is loaded.
    ASSERT_TRUE(
        TickUntil([&] { return m_board->m_mouse.MapName() == "data/gfx/hotspot/quit.png"; }));
    ClickAt(PointOnMap(m_board->m_mouse, kStayArea));
    ASSERT_TRUE(TickUntilState(kChooseDestination));
    // Step 1 is where the state takes a click on a square; the next click, on area 5 for square 4,
    // has to be accepted.
    EXPECT_EQ(m_board->m_step[kChooseDestination], 1);
    Click(4 + 1);
    ASSERT_TRUE(TickUntilState(kLanded));
}

TEST_F(PresentationTest, HoveringOverAWalletInTheGameNamesItsOwnerAfterTwoSeconds) {
    AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    StartBoard(kTurnStart);
    Tick();
    size_t before = test::BoardLogEvents().size();
    MoveMouseTo(PointOf(kFirstWalletArea + kBlue)); // blue is not playing
    // 75 ticks are 3 s, longer than the 2 s a playing owner needs, so silence here is due to blue
    // not playing and not to a short wait.
    for (int i = 0; i < 75; ++i) {
        Tick();
    }
    std::vector<int32_t> kinds = SpeechKindsFrom(before);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechWalletOwner), 0);

    // Moves the starting mark, so that only lines said from here on are counted.
    before = test::BoardLogEvents().size();
    MoveMouseTo(PointOf(kFirstWalletArea + kYellow));
    // 45 ticks are 1800 ms, just under the limit; the ten after them bring the hover to 2200 ms.
    for (int i = 0; i < 45; ++i) {
        Tick();
    }
    kinds = SpeechKindsFrom(before);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechWalletOwner), 0) << "before 2000 ms";
    for (int i = 0; i < 10; ++i) {
        Tick();
    }
    kinds = SpeechKindsFrom(before);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechWalletOwner), 1);
    // Another 10 s over the same wallet. The count is taken from the same mark, so it must stay at
    // 1.
    for (int i = 0; i < 250; ++i) {
        Tick();
    }
    kinds = SpeechKindsFrom(before);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechWalletOwner), 1) << "within 60000 ms";
}

// One help situation, made of the board values that decide the line, and the speech kind expected
// when the presenter is clicked.
struct HelpCase {
    uint32_t state;
    int32_t wrongClicks;
    bool firstTurnHelp;
    int32_t kind;
};

class HelpTest : public PresentationTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpTest, ThePresenterClickedGivesTheStatesHelpLine) {
    const HelpCase& help = GetParam();
    AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    Model().m_currentPlayer = 0;
    StartBoard(help.state);
    // The board was started directly in this state, so the step, the wrong clicks and the first
    // turn flag are written by hand before the click reads them.
    m_board->m_step[help.state] = 1;
    m_board->m_wrongClicks = help.wrongClicks;
    m_board->m_firstTurnHelp = help.firstTurnHelp;
    const size_t before = test::BoardLogEvents().size();
    Click(kPresenterArea);
    const std::vector<int32_t> kinds = SpeechKindsFrom(before);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), help.kind), 1);
}

// The cases come in pairs that differ in one value: the first turn flag changes the line at the
// turn's start, and a single wrong click changes it while a destination is chosen.
INSTANTIATE_TEST_SUITE_P(
    States, HelpTest,
    ::testing::Values(HelpCase{kTurnStart, 0, true, kSpeechFirstTurnHelp},
                      HelpCase{kTurnStart, 0, false, kSpeechTurnHelp},
                      HelpCase{kChooseDestination, 0, false, kSpeechDestinationHelp},
                      HelpCase{kChooseDestination, 1, false, kSpeechWrongClickHelp}));

TEST_F(PresentationTest, AWaitingPersonsTokenRocksTwoStepsAndBackAndStandsAgainWhenItRolls) {
    Player& red = AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    red.square = 3;
    // The turn passes on from player 1 when the board starts, so red is the one who waits.
    Model().m_currentPlayer = 1;
    StartBoard(kTurnStart);
    const int32_t home = kSquares[3].pathPosition;
    std::vector<int32_t> frames{home};
    for (int i = 0; i < 200; ++i) { // 8 s: at least one rock, due within 6 s
        Tick();
        // Only changes of frame are kept, so the test fixes the order of the rock and not how long
        // each frame stands.
        if (int32_t(red.token->m_frame) != frames.back()) {
            frames.push_back(int32_t(red.token->m_frame));
        }
    }
    ASSERT_GE(frames.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(frames.begin(), frames.begin() + 5),
              (std::vector<int32_t>{home, home + 1, home + 2, home + 1, home}));
    // Caught in the middle of a rock, the roll puts the token back on its square.
    ASSERT_TRUE(TickUntil([&] { return int32_t(red.token->m_frame) != home; }, 200));
    Click(kDieArea);
    EXPECT_EQ(int32_t(red.token->m_frame), home);
}

TEST_F(PresentationTest, AgainstTheComputerHoveringAnActivityRideHighlightsAndNamesIt) {
    test::ScopedActivity bumper(test::kBumperActivity);
    AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    Model().m_currentPlayer = 1;
    StartBoard(kTurnStart);
    Tick();
    // The person's roll prompt is said first.
    ASSERT_TRUE(TickUntil([&] { return m_board->m_presenter.SpeechIdle(); }));
    const BoardView& view = m_board->m_view;
    const size_t before = test::BoardLogEvents().size();
    constexpr int32_t kBumperBooth = 12;
    MoveMouseTo(PointOf(kFirstRideArea + kBumperBooth));
    Tick();
    Tick();
    ASSERT_TRUE(view.m_rides[kBumperBooth]);
    EXPECT_TRUE(view.RideHighlighted());
    std::vector<int32_t> kinds = SpeechKindsFrom(before);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechRideName), 1);
    // A ride without an activity is not highlighted; leaving lets the highlight go.
    MoveMouseTo(PointOf(kFirstRideArea + 0));
    Tick();
    Tick();
    EXPECT_FALSE(view.RideHighlighted());
    kinds = SpeechKindsFrom(before);
    // Still the one line from the first ride: neither the ride without an activity nor leaving the
    // other adds a name.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kSpeechRideName), 1);
}

TEST_F(PresentationTest, ANewGameLoadsABoardWithoutTheLastGamesBoothsAndCars) {
    Player& red = AddPlayer(kRed, false);
    AddPlayer(kBlue, true);
    StartBoard(kTurnStart);
    // Both booths go to red, and owning the pair is what brings up the double booth checked below.
    Model().Buy(2, red);
    Model().Buy(3, red);
    BoardView& view = m_board->m_view;
    view.ShowOwnedBooth(Model(), 2);
    ASSERT_TRUE(view.m_doubleBooths[0]->m_visible);

    // Resetting the model leaves the view's sprites as they were; Load has to clear the old booths
    // and cars.
    Model().Reset();
    AddPlayer(kYellow, false);
    AddPlayer(kGreen, true);
    view.Load(Model());
    view.ShowTokens(Model());
    EXPECT_FALSE(view.m_doubleBooths[0]->m_visible);
    EXPECT_FALSE(view.m_tokens[kRed]->m_visible);
    EXPECT_FALSE(view.m_tokens[kBlue]->m_visible);
    EXPECT_TRUE(view.m_tokens[kYellow]->m_visible);
    // Tokens are indexed by colour but players by the order they were added, so player 0 is now
    // yellow and must hold yellow's sprite.
    EXPECT_EQ(Model().PlayerAt(0).token.Get(), view.m_tokens[kYellow].Get());
}

TEST_F(PresentationTest, ThePotShowsWhatItHoldsAndHidesWhenEmpty) {
    AddPlayer(kRed, true);
    AddPlayer(kYellow, false);
    StartBoard(kTurnStart);
    const BoardView& view = m_board->m_view;
    Tick();
    EXPECT_FALSE(view.m_pot->m_visible);
    // Pushed straight into the model: the view has to notice the change by itself at the next
    // tick.
    Model().m_pot.Push(3);
    Tick();
    EXPECT_TRUE(view.m_potUp->m_visible);
    EXPECT_EQ(view.m_potUp->Sequence(), 2u); // "3UP"
    // The rising sum plays first; the pot itself is checked only after that animation has gone.
    ASSERT_TRUE(TickUntil([&] { return !view.m_potUp->m_visible; }, 100));
    EXPECT_TRUE(view.m_pot->m_visible);
    EXPECT_EQ(view.m_pot->Step(), 1u);
    Model().m_pot.Pop();
    Tick();
    EXPECT_FALSE(view.m_pot->m_visible);
}

} // namespace
