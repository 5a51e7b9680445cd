// The end of a game on the generated data set: the winner dialog for one
// winner, ties and the computer, play again through the restart to the
// introduction, the quit dialog's return to the state it interrupted (a
// payment too), and the credits ending on a click or by themselves, or not
// starting without their text.
#include "TurnFixture.h"
#include "board/SavedGame.h"
#include "board/Winners.h"
#include "core/AppState.h"
#include "core/DataPath.h"
#include "input/InputTestSupport.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using test::BoardLogEvents;
using test::LogEvent;

constexpr const char* kPlayAgainMap = "data/gfx/hotspot/playagain.png";
constexpr const char* kQuitMap = "data/gfx/hotspot/quit.png";
constexpr const char* kNotesMap = "data/gfx/hotspot/hsnotes.png";
// In the play-again dialog the first button starts a new game and the second leads to the credits.
// In the quit dialog the first quits and the second stays.
constexpr int kFirstButton = 1;
constexpr int kSecondButton = 2;

// The last event of a kind since first, or none.
const LogEvent* LastEvent(const std::string& what, size_t first, int32_t kind = -1) {
    const std::vector<LogEvent>& events = BoardLogEvents();
    // The index runs one ahead, so the unsigned counter never has to go below zero. With nothing
    // logged since first the loop does not run and the answer is null.
    for (size_t i = events.size(); i > first; --i) {
        const LogEvent& event = events[i - 1];
        if (event.what == what && (kind < 0 || event.a == kind)) {
            // Points into the log's vector, which may move its events when it grows, so the
            // callers read the event before they tick again.
            return &event;
        }
    }
    return nullptr;
}

class EndOfGame : public test::TurnFixture {
protected:
    void TearDown() override {
        // These tests can end with a quit request set. It is held outside the board, so dropping
        // the board does not clear it.
        ClearQuitRequest();
        TurnFixture::TearDown();
    }

    // Clicks an area of the map loaded now.
    void ClickOnMap(int area) { ClickAt(PointOnMap(m_board->m_mouse, area)); }

    // A dialog can be clicked only once its own map is loaded; before that the same area number
    // would mean a place on the old map.
    bool WaitForMap(const char* map) {
        return TickUntil([&] { return m_board->m_mouse.MapName() == map; });
    }

    // The exit sign opens the quit dialog, where "stay" is clicked; answers
    // whether the board came back out of it.
    bool StayThroughQuitDialog() {
        ClickOnMap(kExitArea);
        // Waits for the state first and then for its map, since the click on the second button is
        // looked up in the map loaded at that moment.
        if (!TickUntilState(kQuitDialog) || !WaitForMap(kQuitMap)) {
            return false;
        }
        ClickOnMap(kSecondButton);
        return TickUntil([&] { return m_board->m_state != kQuitDialog; });
    }
};

TEST(Winners, TheMaskOfTheRichestColoursNamesTheDialogSequence) {
    const struct {
        // Each colour is one bit: red 1, yellow 2, blue 4, green 8. Mask 5 is 1 + 4, red and blue,
        // so TIE_RB. No winner and all four both fall back to DEFAULT. The letters do not follow
        // the order of the bits, as 10 gives TIE_GY, so the names cannot be built from the mask by
        // a simple loop.
        uint32_t mask;
        const char* sequence;
    } cases[] = {
        {0, "DEFAULT"},  {1, "RED"},      {2, "YELLOW"},   {4, "BLUE"},     {8, "GREEN"},
        {5, "TIE_RB"},   {3, "TIE_RY"},   {10, "TIE_GY"},  {12, "TIE_BG"},  {7, "TIE_RYB"},
        {11, "TIE_RGY"}, {13, "TIE_RGB"}, {14, "TIE_GYB"}, {15, "DEFAULT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WinnerSequence(c.mask), c.sequence) << "mask " << c.mask;
    }
}

TEST_F(EndOfGame, TheWinnerDialogShowsTheWinnersAndThePresenterNamesThem) {
    struct Seat {
        int32_t colour;
        bool computer;
        int32_t money;
    };
    const struct {
        const char* what;
        std::vector<Seat> seats;
        const char* sequence;
        // Only the start of the line is compared, so a stem may stand for several recorded
        // variants.
        std::string lineStem; // of the winner's line
    } cases[] = {
        {"one person wins", {{kRed, false, 0}, {kYellow, false, 14}}, "YELLOW", "EG_W_"},
        {"two tie",
         {{kRed, false, 12}, {kYellow, false, 0}, {kBlue, false, 12}},
         "TIE_RB",
         "EG_W2_"},
        {"three tie",
         {{kRed, false, 9}, {kYellow, false, 9}, {kBlue, false, 0}, {kGreen, false, 9}},
         "TIE_RGY",
         "EG_W3_"},
        {"the computer wins", {{kRed, false, 0}, {kYellow, true, 20}}, "YELLOW", "EG_CW_1"},
        // The last winner in turn order decides whose line it is.
        {"a person ties with the computer",
         {{kGreen, false, 7}, {kRed, true, 7}},
         "TIE_RG",
         "EG_CW_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a board without the players of the one before. The global pointer has to
        // follow, as the board it named is destroyed by the assignment, and the new board's mouse
        // has no click map until one is loaded.
        m_board = std::make_unique<BoardGame>();
        g_BoardGame = m_board.get();
        m_board->m_mouse.LoadMap("data/gfx/hotspot/hsboard.png");
        for (const Seat& seat : c.seats) {
            AddPlayer(seat.colour, seat.computer).money = seat.money;
        }
        // The state is entered directly, so a case need not have a player at 0, as the last one
        // shows.
        StartBoard(kGameEnd);
        const size_t first = BoardLogEvents().size();
        // A sprite knows its sequence by number, so the same file is loaded a second time to turn
        // the expected name into the number to compare with.
        GSI_CSprite expected("data/gfx/dialogs/d_wintie.gas", SPRITE_LOADALL);
        ASSERT_TRUE(expected.SetSequence(c.sequence));
        bool shown = false;
        ASSERT_TRUE(TickUntil([&] {
            const GSI_CSprite* dialog = m_board->m_winnerDialog.Get();
            if (dialog != nullptr && dialog->m_visible) {
                // The dialog is watched while the state runs, since it need not exist any more
                // when the state is left. The flag keeps the comparison from passing merely
                // because no dialog was ever visible.
                shown = true;
                EXPECT_EQ(dialog->Sequence(), expected.Sequence());
            }
            return m_board->m_state != kGameEnd;
        }));
        EXPECT_TRUE(shown);
        EXPECT_EQ(m_board->m_state, kOutro);
        const LogEvent* line = LastEvent("speech", first, kSpeechWinner);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text.substr(0, c.lineStem.size()), c.lineStem);
        ASSERT_NE(LastEvent("game_end", first), nullptr);
        // The board has moved on to the outro, so its film is closed before the next case replaces
        // the board.
        m_board->m_film.Close();
    }
}

TEST_F(EndOfGame, ADecidedGameIsNoLongerOfferedEvenIfLeftFromTheWinnerDialog) {
    AddPlayer(kRed, false).money = 0;
    AddPlayer(kYellow, false).money = 14;
    SaveGame(m_board->m_model, kTurnStart);
    // Makes sure that there is a saved game to lose, or the check below would prove nothing.
    ASSERT_TRUE(SavedGameExists());
    StartBoard(kGameEnd);
    ASSERT_TRUE(TickUntil([&] {
        const GSI_CSprite* dialog = m_board->m_winnerDialog.Get();
        return dialog != nullptr && dialog->m_visible;
    }));
    // Checked while the dialog is still up: the saved game has to go before the state is left, as
    // a player may quit from here.
    EXPECT_FALSE(SavedGameExists());
    m_board->m_film.Close();
}

TEST_F(EndOfGame, PlayingAgainRestartsWithTheIntroductionAndNoLogos) {
    AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    StartBoard(kPlayAgain);
    m_board->m_boardShown = 1;
    const size_t first = BoardLogEvents().size();
    ASSERT_TRUE(WaitForMap(kPlayAgainMap));
    Tick();
    // The presenter's area leaves the dialog up.
    ClickOnMap(kPresenterArea);
    // Gives a wrongly accepted click time to show an effect before the state is checked.
    for (int i = 0; i < 10; ++i) {
        Tick();
    }
    EXPECT_EQ(m_board->m_state, kPlayAgain);
    EXPECT_EQ(m_board->m_mouse.MapName(), kPlayAgainMap);
    EXPECT_EQ(LastEvent("play_again", first), nullptr);

    ClickOnMap(kFirstButton);
    std::set<uint32_t> visited;
    ASSERT_TRUE(TickUntil([&] {
        visited.insert(m_board->m_state);
        return m_board->m_state == kIntro;
    }));
    // The way back leads through the restart and the new game to the introduction. The logos and
    // the question whether to go on with a saved game are both left out.
    EXPECT_TRUE(visited.contains(kRestart));
    EXPECT_TRUE(visited.contains(kNewGame));
    EXPECT_FALSE(visited.contains(kLogos));
    EXPECT_FALSE(visited.contains(kNewOrSaved));
    EXPECT_EQ(Model().PlayerCount(), 0) << "a new game starts without players";
    EXPECT_EQ(m_board->m_mouse.MapName(), "data/gfx/hotspot/hsboard.png");
    const LogEvent* answer = LastEvent("play_again", first);
    ASSERT_NE(answer, nullptr);
    // The event carries the answer: 1 for another game, 0 for stopping.
    EXPECT_EQ(answer->a, 1);
    m_board->m_film.Close();
}

TEST_F(EndOfGame, StoppingGoesToTheCredits) {
    AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    StartBoard(kPlayAgain);
    const size_t first = BoardLogEvents().size();
    ASSERT_TRUE(WaitForMap(kPlayAgainMap));
    Tick();
    ClickOnMap(kSecondButton);
    ASSERT_TRUE(TickUntilState(kCredits));
    const LogEvent* answer = LastEvent("play_again", first);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->a, 0);
}

TEST_F(EndOfGame, StayingInTheQuitDialogReturnsToTheStateWhereItWas) {
    struct Case {
        const char* what;
        uint32_t state;
        // Brings the board to the moment the exit sign is clicked.
        std::function<bool()> reach;
    };
    // The lambdas hold this and not the board, so they are built once and still act on the new
    // board that each round puts into m_board.
    const Case cases[] = {
        {"waiting for the roll", kTurnStart,
         [this] { return TickUntil([this] { return m_board->m_step[kTurnStart] == 1; }); }},
        {"in the middle of a payment", kPayment,
         [this] {
             // A payment has to be set up with its amount and the state that follows before
             // kPayment is entered.
             m_board->BeginPayment(nullptr, 4, kTurnStart);
             Enter(kPayment);
             return TickUntil([this] { return m_board->m_step[kPayment] == kPaymentPaying; });
         }},
        {"showing the winner", kGameEnd,
         [this] {
             // With red at 0 yellow is left as the winner, which gives the dialog something to
             // show.
             Current().money = 0;
             Enter(kGameEnd);
             return TickUntil(
                 [this] { return m_board->m_winnerDialog && m_board->m_winnerDialog->m_visible; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_board = std::make_unique<BoardGame>();
        g_BoardGame = m_board.get();
        m_board->m_mouse.LoadMap("data/gfx/hotspot/hsboard.png");
        AddPlayer(kRed, false);
        AddPlayer(kYellow, true);
        StartBoard(kTurnStart);
        Model().m_currentPlayer = 0;
        ASSERT_TRUE(c.reach());
        Tick();
        // The step and the map are noted just before the exit sign is clicked. A return that
        // entered the state afresh would put the step back to its start, and one that forgot the
        // map would leave the quit dialog's areas active.
        const int32_t step = m_board->m_step[c.state];
        const std::string map = m_board->m_mouse.MapName();
        const size_t first = BoardLogEvents().size();
        ASSERT_TRUE(StayThroughQuitDialog());
        EXPECT_EQ(m_board->m_state, c.state);
        EXPECT_EQ(m_board->m_step[c.state], step);
        EXPECT_EQ(m_board->m_mouse.MapName(), map);
        // 0 means that no state is waiting to be returned to.
        EXPECT_EQ(m_board->m_interruptedState, 0u);
        const LogEvent* answer = LastEvent("quit_dialog", first);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(uint32_t(answer->a), c.state);
        // The second value tells the choice: 0 for staying, 1 for quitting. The first names the
        // state that was interrupted.
        EXPECT_EQ(answer->b, 0);
    }
}

TEST_F(EndOfGame, APaymentThatEmptiesThePurseEndsBeforeTheGameDoesEvenThroughTheQuitDialog) {
    Player& red = AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    StartBoard(kTurnStart);
    Model().m_currentPlayer = 0;
    // Exactly the amount due, so the payment can be made in full and still empties the purse.
    red.money = 3;
    m_board->BeginPayment(nullptr, 3, kTurnStart);
    Enter(kPayment);
    ASSERT_TRUE(TickUntil([&] { return m_board->m_step[kPayment] == kPaymentPaying; }));
    Tick();
    // The areas of the notes map are numbered in blocks of kNoteCount, one block for each colour,
    // so the offset is taken from the start of red's block. This one click pays the whole sum.
    ClickOnMap(red.colour * kNoteCount + 3);
    ASSERT_TRUE(TickUntil([&] { return m_board->m_step[kPayment] == kPaymentOutOfMoney; }));
    const size_t first = BoardLogEvents().size();
    // The purse is already at 0 here while the payment is still running, so leaving the dialog is
    // the moment at which the game could end too early.
    ASSERT_TRUE(StayThroughQuitDialog());
    EXPECT_EQ(m_board->m_state, kPayment) << "the game ended under the dialog";
    ASSERT_TRUE(TickUntilState(kGameEnd));
    // Counted from before the dialog opened, so the payment was completed after it, and only once.
    EXPECT_EQ(test::CountEvents("payment", first), 1u) << "the payment was not finished";
    EXPECT_NE(m_board->m_mouse.MapName(), kNotesMap);
}

TEST_F(EndOfGame, QuittingFromTheQuitDialogGoesToTheCredits) {
    AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    StartBoard(kTurnStart);
    // Step 1 is the wait for the roll, at which the exit sign is clicked.
    ASSERT_TRUE(TickUntil([&] { return m_board->m_step[kTurnStart] == 1; }));
    Tick();
    const size_t first = BoardLogEvents().size();
    ClickOnMap(kExitArea);
    ASSERT_TRUE(WaitForMap(kQuitMap));
    ClickOnMap(kFirstButton);
    ASSERT_TRUE(TickUntilState(kCredits));
    const LogEvent* answer = LastEvent("quit_dialog", first);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(uint32_t(answer->a), kTurnStart);
    EXPECT_EQ(answer->b, 1);
}

// Each credits run leaves the screen faded to black, as the program ends
// there; a suite of its own gets a fresh display.
class Credits : public EndOfGame {
protected:
    // The credits up, ticked until the program is told to end (at most
    // limit ticks); the scroll positions of the presenter's sequences.
    bool RunCredits(int limit, const std::function<void(int)>& atTick = {}) {
        AddPlayer(kRed, false);
        AddPlayer(kYellow, true);
        StartBoard(kCredits);
        // Taken after the board has started, so that only events of this run are found.
        m_first = BoardLogEvents().size();
        int ticks = 0;
        return TickUntil(
            [&] {
                // There is no presenter while the screen is not up, and then there is nothing to
                // note.
                if (const GSI_CSprite* presenter = m_board->m_credits.Presenter()) {
                    m_sequences.insert({presenter->Sequence(), m_board->m_credits.Scroll()});
                }
                // The callback may be left out, and calling an empty std::function would throw.
                // The first call gets tick 0.
                if (atTick) {
                    atTick(ticks);
                }
                ++ticks;
                // The run is over when the program is asked to end, not when the screen closes.
                // Reaching the limit first makes the run fail.
                return IsQuitRequested();
            },
            limit);
    }

    void ExpectProgramEnd() {
        EXPECT_NE(LastEvent("credits", m_first), nullptr);
        const LogEvent* exit = LastEvent("exit", m_first);
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->a, 0);
        EXPECT_FALSE(m_board->m_credits.IsOpen());
    }

    size_t m_first = 0;
    // Each entry is a sequence with the scroll position at which it was seen. A set keeps repeated
    // ticks at one position from adding up.
    std::set<std::pair<uint32_t, int32_t>> m_sequences;
};

// Each of these suites holds a single test on purpose: a second one in the same suite would start
// on the display that the first left black.
class CreditsOnAClick : public Credits {};
class CreditsToTheEnd : public Credits {};

TEST_F(CreditsOnAClick, EndTheProgramThroughAFade) {
    int32_t scrollAtClick = 0;
    ASSERT_TRUE(RunCredits(2000, [&](int tick) {
        if (tick == 100) {
            scrollAtClick = m_board->m_credits.Scroll();
            // The press is sent from inside the running loop, as a full click would tick the board
            // itself. The button stays down until the run is over and is released afterwards.
            test::SendButton(SDL_BUTTON_LEFT, true);
        }
    }));
    test::SendButton(SDL_BUTTON_LEFT, false);
    // The scroll falls from its start to a negative end, so a value above 0 shows that the text
    // was still far from done and that the click ended the credits.
    EXPECT_GT(scrollAtClick, 0);
    EXPECT_FALSE(m_board->m_boardActive);
    ExpectProgramEnd();
}

TEST_F(CreditsToTheEnd, EndTheProgramOnceTheTextIsGoneByTheTop) {
    int32_t lastScroll = CCreditsScreen::kStartScroll;
    ASSERT_TRUE(RunCredits(4000, [&](int) {
        // The last value is kept from while the screen was open, so closing it does not disturb
        // the result. If it never opened, the start value stays and the check against the end
        // fails.
        if (m_board->m_credits.IsOpen()) {
            lastScroll = m_board->m_credits.Scroll();
        }
    }));
    ExpectProgramEnd();
    // The end comes past the limit, after the fade's 32 frames.
    EXPECT_LT(lastScroll, CCreditsScreen::kEndScroll);
    // The fade lets the text run on a little past the limit, but by less than 80.
    EXPECT_GT(lastScroll, CCreditsScreen::kEndScroll - 2 * 40);
    // The presenter waves by turns while the top of the text is near, then
    // bows.
    const auto seen = [&](uint32_t sequence, auto within) {
        return std::ranges::any_of(m_sequences, [&](const auto& entry) {
            return entry.first == sequence && within(entry.second);
        });
    };
    EXPECT_TRUE(seen(1u, [](int32_t scroll) { return scroll >= -3300; }));
    EXPECT_TRUE(seen(2u, [](int32_t scroll) { return scroll < -3300; }));
    // Sequence 2 must not appear until the scroll is below -3300. Sequence 1 is only required
    // above that line; nothing here forbids it later.
    EXPECT_FALSE(seen(2u, [](int32_t scroll) { return scroll >= -3300; }));
}

TEST(CreditsText, AMissingFileIsACriticalErrorNamingIt) {
    namespace fs = std::filesystem;
    const fs::path data = TYKELET_DATA_DIR;
    if (!fs::exists(data / "cd/data/gfx/credits/font.fnt")) {
        GTEST_SKIP() << "no generated data set in " << data.string();
    }
    // The credits' font and backdrop, but no text; without a trie every
    // file is looked for in the current folder.
    test::TempDir folder;
    fs::create_directories(folder / "data/gfx/credits");
    // The other two files are supplied so that the text is the one thing missing and the error
    // cannot be about something else.
    for (const char* file : {"font.fnt", "credits.png"}) {
        fs::copy_file(data / "cd/data/gfx/credits" / file, folder / "data/gfx/credits" / file);
    }
    SetUpDataLocation(folder.Path().c_str(), (folder / "trie.dat").c_str());
    test::FatalResult fatal;
    {
        // The block ends the screen's life and restores the current folder before the data
        // location is set back. The result is declared outside so that it outlives the block.
        const test::CurrentFolder current(folder.Path());
        CCreditsScreen credits;
        fatal = test::CatchFatal([&] { credits.Open(); });
    }
    // The data location is shared by the whole program, so it is pointed at the data set again for
    // the tests that follow, before the temporary folder goes away.
    SetUpDataLocation((data / "cd").c_str(), (data / "install/trie.dat").c_str());
    EXPECT_TRUE(fatal.raised);
    EXPECT_NE(fatal.text.find("Failed to open Credits Text File"), std::string::npos) << fatal.text;
}

} // namespace
