// The front end played through the game callbacks over the generated data
// set, on the dummy display with the virtual clock: the logo films and the
// introduction skipped with the button, the replay, the saved game offered
// and continued or put aside, the player selection's outcomes and the quit
// dialog's return.
#include "GSI/RenderList.h"
#include "GSI/dd/DisplayDevice.h"
#include "board/BoardGame.h"
#include "board/GameCallbacks.h"
#include "board/MousePointer.h"
#include "board/SavedGame.h"
#include "core/DataPath.h"
#include "input/InputTestSupport.h"
#include "platform/Clock.h"
#include "platform/Window.h"

#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = TYKELET_DATA_DIR;

constexpr uint32_t kTickMs = 40;
// At 40 ms a tick, these 2000 ticks give a wait up to 80 seconds of virtual time.
constexpr int kPatience = 2000; // ticks any wait here may take

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

// A pixel of the area in a click map, as near its middle as the area allows.
Point PointOf(const char* map, int area) {
    CMouseControl control;
    EXPECT_TRUE(control.LoadMap(map)) << map;
    // The box starts inside out, so the first matching pixel sets all four sides, and right stays
    // at -1 when the area has no pixel at all, which the check after the loops reports.
    int32_t left = CMouseControl::kMapWidth, top = CMouseControl::kMapHeight, right = -1,
            bottom = -1;
    for (int32_t y = 0; y < CMouseControl::kMapHeight; ++y) {
        for (int32_t x = 0; x < CMouseControl::kMapWidth; ++x) {
            if (control.AreaAt(x, y) == area) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_GE(right, 0) << "no area " << area << " in " << map;
    const Point middle{(left + right) / 2, (top + bottom) / 2};
    // The middle of the bounding box can fall outside an area that is hollow or bent, so the point
    // is looked up again. An area from x 10 to 15 gives x 12. A miss marks the test as failed but
    // the point is still returned.
    EXPECT_EQ(control.AreaAt(middle.x, middle.y), area) << map;
    return middle;
}

class FrontEnd : public ::testing::Test {
protected:
    // Runs once for each test suite, so once more for every fixture derived from this one. Video
    // has to be up before the window is made.
    static void SetUpTestSuite() {
        ASSERT_TRUE(platform::InitVideo());
        ASSERT_TRUE(platform::CreateMainWindow("Front end test", 0, 0, 640, 480));
    }

    // Leaves before changing anything when the data set is absent, so TearDown then finds nothing
    // to undo. Derived fixtures must ask IsSkipped() after calling this, because the skip only
    // returns from this function.
    void SetUp() override {
        if (!fs::is_directory(kDataDir / "cd") || !fs::exists(kDataDir / "install/trie.dat")) {
            GTEST_SKIP() << "no generated data set in " << kDataDir.string();
        }
        m_previousFolder = fs::current_path();
        fs::current_path(kDataDir / "install");
        SetUpDataLocation((kDataDir / "cd").c_str(), (kDataDir / "install/trie.dat").c_str());
        // The virtual clock is switched on ahead of the display, input and game, so that their
        // start-up does not run on real time.
        platform::UseVirtualClock(1000);
        ASSERT_TRUE(GSI_DDInit(0, 0, 640, 480, 16));
        test::SendFocus(true);
        ASSERT_EQ(CreateInput(), 1);
        PollInput(1);
        PollInput(1);
        OnGameInit();
        // Set last, so a failed assertion above leaves it false and TearDown does not shut down a
        // game that was never started.
        m_initialised = true;
    }

    // GoogleTest calls this after a skipped or failed SetUp too, hence the two separate
    // conditions. The shutdown runs in the reverse order of the start: game, input, display,
    // clock.
    void TearDown() override {
        if (m_initialised) {
            OnGameShutdown();
            ReleaseInput();
            GSI_DDShutDown();
            platform::UseRealClock();
        }
        if (!m_previousFolder.empty()) {
            fs::current_path(m_previousFolder);
        }
    }

    static BoardGame& Game() { return *g_BoardGame; }

    // One tick and one frame, as the shell runs them.
    static void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The clock moves first so the update sees 40 ms gone by. The poll comes after the
            // update, so a button event sent before a Tick reaches the game's update in the
            // following tick at the earliest.
            platform::AdvanceVirtualClock(kTickMs);
            OnGameUpdate();
            PollInput(1);
            GSI_RenderStep(OnGameRender);
        }
    }

    // Ticks until done answers true, one at a time; false when it never did.
    static bool TickUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kPatience; ++i) {
            // Asked before ticking, so a condition that already holds costs no tick and the game
            // stays exactly where it was.
            if (done()) {
                return true;
            }
            Tick();
        }
        // The last tick of the loop may be the one that met the condition, so it is asked once
        // more.
        return done();
    }

    static void Button(bool down) {
        test::SendButton(SDL_BUTTON_LEFT, down);
        Tick();
    }

    // A whole click; stops ticking as soon as until answers true.
    static void Click(
        Point at, const std::function<bool()>& until = [] { return false; }) {
        // The pointer gets two ticks to settle on the spot before the button goes down, and the
        // button is held for two ticks so that an update can see it pressed.
        SetMousePosition(at.x, at.y);
        Tick(2);
        Button(true);
        Tick();
        // Sent directly and not through Button(), which would tick before until had been asked. A
        // caller that checks the state right after a click relies on this, since further ticks
        // could carry the game beyond it. The default until never holds, so all three ticks run.
        test::SendButton(SDL_BUTTON_LEFT, false);
        for (int i = 0; i < 3 && !until(); ++i) {
            Tick();
        }
    }

    // From a new game in this run (no logos) to the selection's first screen.
    static PlayerSelection& ToFirstScreen() {
        // With this at 1 the next tick leads from kNewGame to kIntro and leaves out kLogos.
        Game().m_boardShown = 1;
        Tick();
        EXPECT_EQ(Game().m_state, kIntro);
        // Writing the state by hand passes over the introduction, film included.
        Game().m_state = kSelection;
        // The reference is good only while the selection lasts: m_selection is null once the board
        // takes over.
        PlayerSelection& selection = *Game().m_selection;
        // The tests treat step 3 of the first screen as the point where it takes clicks; for the
        // second screen it is step 1, as in OnSecondScreen.
        EXPECT_TRUE(TickUntil(
            [&] { return selection.screen == PlayerSelection::kFirst && selection.step == 3; }));
        return selection;
    }

    static bool OnSecondScreen(const PlayerSelection& selection) {
        return selection.screen == PlayerSelection::kSecond && selection.step == 1;
    }

private:
    // Stays empty until SetUp changes folder, which tells TearDown whether there is one to go back
    // to.
    fs::path m_previousFolder;
    bool m_initialised = false;
};

constexpr const char* kFirstMap = "data/gfx/hotspot/select1.png";
constexpr const char* kSecondMap = "data/gfx/hotspot/select2.png";
constexpr int kAloneSign = 1;
constexpr int kOthersSign = 2;
constexpr int kCurtain = 9;

int CarArea(int32_t colour) {
    return 1 + colour;
}

// Place 0 is area 5 and place 3 is area 8, just below the curtain's 9.
int PlaceArea(int32_t place) {
    return 5 + place;
}

TEST_F(FrontEnd, HoldingTheButtonSkipsEachLogoFilmAndTheIntroduction) {
    EXPECT_EQ(Game().m_state, kNewGame);
    // Pressed before the first tick, so the button is already down when the first film opens.
    test::SendButton(SDL_BUTTON_LEFT, true);
    for (int film = 0; film < 2; ++film) {
        ASSERT_TRUE(TickUntil([] { return Game().m_film.IsOpen(); })) << "logo film " << film;
        EXPECT_EQ(Game().m_state, kLogos);
        EXPECT_TRUE(Game().m_videoPlaying);
        // The button reads one poll late.
        Tick(2);
        EXPECT_FALSE(Game().m_film.IsOpen()) << "the held button skips logo film " << film;
        // Nothing goes on while the button stays down.
        Tick(10);
        EXPECT_FALSE(Game().m_film.IsOpen());
        EXPECT_EQ(Game().m_state, kLogos);
        test::SendButton(SDL_BUTTON_LEFT, false);
        // Two ticks, because the release is polled only after the first one's update. The release
        // is what lets the sequence move on; the new press is then in place for the next film.
        Tick(2);
        test::SendButton(SDL_BUTTON_LEFT, true);
    }
    // The button is still down from the last round of the loop, so the introduction is skipped
    // without another press. The state changes before its film opens, so both are waited for.
    ASSERT_TRUE(TickUntil([] { return Game().m_state == kIntro && Game().m_film.IsOpen(); }));
    EXPECT_TRUE(TickUntil([] { return Game().m_state == kSelection; }));
    EXPECT_FALSE(Game().m_film.IsOpen());
    EXPECT_FALSE(Game().m_videoPlaying);
}

TEST_F(FrontEnd, AReplaySkipsTheLogosAndTheSavedGameQuestionButShowsTheIntroduction) {
    Game().m_boardShown = 1;
    Tick();
    EXPECT_EQ(Game().m_state, kIntro);
    // One tick enters the introduction and the next opens its film.
    Tick();
    EXPECT_TRUE(Game().m_film.IsOpen());
    EXPECT_FALSE(MousePointerShown());
}

struct SelectionCase {
    const char* name;
    int sign; // alone or others
    // Cars clicked in this order; a case may include a click that is expected to be refused.
    std::vector<int32_t> picks;
    std::vector<int32_t> colours; // the players' colours in turn order
    // The first this many players are people and the rest computers, so with 1 only player 0 is
    // human.
    int32_t humans;
};

// GoogleTest finds this overload by itself and prints the case's name in place of its raw bytes.
void PrintTo(const SelectionCase& selection, std::ostream* out) {
    *out << selection.name;
}

class Selection : public FrontEnd, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(Selection, GivesThePlayersInPickOrderAndAComputerInTheNextColourForOneAlone) {
    const SelectionCase& param = GetParam();
    PlayerSelection& selection = ToFirstScreen();
    Click(PointOf(kFirstMap, param.sign), [&] { return OnSecondScreen(selection); });
    // Click gives up after three ticks, so a slower change of screen is waited out here.
    ASSERT_TRUE(TickUntil([&] { return OnSecondScreen(selection); }));
    for (int32_t colour : param.picks) {
        Click(PointOf(kSecondMap, CarArea(colour)));
    }
    Click(PointOf(kSecondMap, kCurtain));
    ASSERT_TRUE(TickUntil([] { return Game().m_state == kPresenterIntro; }));
    EXPECT_TRUE(Game().m_boardActive);
    // The selection is gone by now, so the reference taken at the top must not be used from here
    // on.
    EXPECT_EQ(Game().m_selection, nullptr);
    EXPECT_EQ(Game().m_mouse.MapName(), "data/gfx/hotspot/hsboard.png");

    const BoardModel& model = Game().m_model;
    ASSERT_EQ(model.PlayerCount(), int(param.colours.size()));
    EXPECT_EQ(model.m_humanCount, param.humans);
    // The last player added is the current one at this point: index 1 of two, index 2 of three.
    EXPECT_EQ(model.m_currentPlayer, model.PlayerCount() - 1);
    for (int i = 0; i < model.PlayerCount(); ++i) {
        EXPECT_EQ(model.PlayerAt(i).colour, param.colours[size_t(i)]) << "player " << i;
        EXPECT_EQ(model.PlayerAt(i).IsHuman(), i < param.humans) << "player " << i;
    }
}

// A single pick brings a computer under either sign, and the cases show its colour going round:
// blue gives green, green gives red, red gives yellow and yellow gives blue. Three picks bring no
// computer.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Selection,
    ::testing::Values(
        SelectionCase{"OneColourWithOthers", kOthersSign, {kBlue}, {kBlue, kGreen}, 1},
        SelectionCase{"RedAlone", kAloneSign, {kRed}, {kRed, kYellow}, 1},
        SelectionCase{"GreenAlone", kAloneSign, {kGreen}, {kGreen, kRed}, 1},
        // Alone, a second car cannot be picked.
        SelectionCase{"AloneTakesOneCar", kAloneSign, {kYellow, kRed}, {kYellow, kBlue}, 1},
        SelectionCase{"ThreePeople", kOthersSign, {kGreen, kRed, kBlue}, {kGreen, kRed, kBlue}, 3}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FrontEnd, ClickingAnyFilledPlaceTakesBackTheLastPick) {
    PlayerSelection& selection = ToFirstScreen();
    Click(PointOf(kFirstMap, kOthersSign), [&] { return OnSecondScreen(selection); });
    ASSERT_TRUE(TickUntil([&] { return OnSecondScreen(selection); }));
    // Fills slots 0, 1 and 2 with yellow, red and green.
    for (int32_t colour : {kYellow, kRed, kGreen}) {
        Click(PointOf(kSecondMap, CarArea(colour)));
    }
    ASSERT_EQ(selection.picked, 3);
    // The first place is filled with yellow; the last pick, green, goes.
    Click(PointOf(kSecondMap, PlaceArea(0)));
    EXPECT_EQ(selection.picked, 2);
    EXPECT_EQ(selection.slots[0], kYellow);
    EXPECT_EQ(selection.slots[1], kRed);
    // An empty slot holds -1, and the car taken out of it can be picked again.
    EXPECT_EQ(selection.slots[2], -1);
    EXPECT_TRUE(selection.available[kGreen]);
    EXPECT_FALSE(selection.available[kYellow]);
    // An empty place takes nothing back.
    Click(PointOf(kSecondMap, PlaceArea(3)));
    EXPECT_EQ(selection.picked, 2);
    // The freed slot 2 is the next to be filled, so blue lands there and not in slot 3.
    Click(PointOf(kSecondMap, CarArea(kBlue)));
    EXPECT_EQ(selection.slots[2], kBlue);
}

TEST_F(FrontEnd, TheSelectionsExitDialogLeavesForTheCreditsOrStays) {
    PlayerSelection& selection = ToFirstScreen();
    const Point sign = PointOf(kFirstMap, 10);
    Click(sign);
    ASSERT_TRUE(selection.dialogOpen);
    Click(PointOf("data/gfx/hotspot/hs_psdialog.png", 2));
    EXPECT_FALSE(selection.dialogOpen);
    // Staying has to bring back the first screen's map, or the second click on the sign would be
    // looked up in the dialog's map.
    EXPECT_EQ(selection.m_mouse.MapName(), kFirstMap);
    Click(sign);
    ASSERT_TRUE(selection.dialogOpen);
    Click(PointOf("data/gfx/hotspot/hs_psdialog.png", 1),
          [] { return Game().m_state != kSelection; });
    EXPECT_EQ(Game().m_state, kCredits);
    EXPECT_EQ(Game().m_model.PlayerCount(), 0);
}

// A saved game on file, the logos just over: red (a person) on square 3
// owning the balloon and cotton pair, a yellow computer on square 11 owning
// the roller, 3 in the pot, yellow to roll.
class SavedGameScreen : public FrontEnd {
protected:
    void SetUp() override {
        FrontEnd::SetUp();
        // The base SetUp returns here even after a skip, and without a started game the lines
        // below would have no board to work on.
        if (IsSkipped()) {
            return;
        }
        // A model apart from the game's own, so whatever the game holds after continuing must have
        // come from the file.
        BoardModel saved;
        Player& red = saved.AddPlayer(kRed, false);
        Player& yellow = saved.AddPlayer(kYellow, true);
        red.square = 3;
        yellow.square = 11;
        // Squares 2 and 3 form the first pair, shown by double booth 0, and square 11 is booth 4;
        // the continuing test looks for just these sprites.
        saved.Buy(2, red);
        saved.Buy(3, red);
        saved.Buy(11, yellow);
        saved.m_pot.Push(3);
        saved.m_currentPlayer = 1;
        SaveGame(saved, 0);
        Tick();
        ASSERT_EQ(Game().m_state, kLogos);
        // The last logo film has ended and the button is up.
        Game().m_step[kLogos] = 5;
        Tick();
        ASSERT_EQ(Game().m_state, kNewOrSaved);
        Tick();
    }

    // Stops at the first state after the question, so the tests can check where the choice leads
    // before that state moves on.
    static void ClickArea(int area) {
        Click(PointOf("data/gfx/hotspot/newsaved.png", area),
              [] { return Game().m_state != kNewOrSaved; });
    }
};

TEST_F(SavedGameScreen, ContinuingLoadsTheBoardWithTheSavedPlayerToRoll) {
    ClickArea(2);
    ASSERT_EQ(Game().m_state, kShowBoard);
    const BoardModel& model = Game().m_model;
    ASSERT_EQ(model.PlayerCount(), 2);
    EXPECT_EQ(model.m_humanCount, 1);
    EXPECT_EQ(model.m_pot.Total(), 3);
    const BoardView& view = Game().m_view;
    // A completed pair shows its double booth in place of the two single ones.
    EXPECT_TRUE(view.m_doubleBooths[0]->m_visible) << "red's pair";
    EXPECT_FALSE(view.m_booths[0]->m_visible);
    EXPECT_TRUE(view.m_booths[4]->m_visible) << "yellow's roller";
    ASSERT_TRUE(TickUntil([] { return Game().m_state == kTurnStart; }));
    EXPECT_EQ(Game().m_model.CurrentPlayer().colour, kYellow);
    EXPECT_EQ(Game().m_model.CurrentPlayer().square, 11);
}

TEST_F(SavedGameScreen, ANewGameMarksTheSaveEmptyAndShowsTheIntroduction) {
    ClickArea(1);
    EXPECT_EQ(Game().m_state, kIntro);
    // The old save is looked up again from file: choosing a new game must leave nothing to be
    // continued.
    EXPECT_EQ(FindSavedGame().contents, SaveContents::Empty);
    EXPECT_EQ(Game().m_model.PlayerCount(), 0);
}

class QuitDialog : public FrontEnd {
protected:
    // A board interrupted in the middle of a payment, its note map loaded.
    void OpenOverPayment() {
        BoardModel& model = Game().m_model;
        model.AddPlayer(kRed, false);
        model.AddPlayer(kYellow, true);
        model.m_humanCount = 1;
        model.m_currentPlayer = 0;
        // The view is filled from the model before any frame is drawn over it.
        Game().m_view.Load(model);
        Game().m_boardActive = true;
        // Loaded before the dialog opens, because the dialog puts in its own map and staying must
        // restore this one.
        ASSERT_TRUE(Game().m_mouse.LoadMap("data/gfx/hotspot/hsnotes.png"));
        Game().m_interruptedState = kPayment;
        Game().m_state = kQuitDialog;
        Tick(2);
        EXPECT_EQ(Game().m_mouse.MapName(), "data/gfx/hotspot/quit.png");
    }
};

TEST_F(QuitDialog, StayReturnsToTheInterruptedStateAndItsClickMap) {
    OpenOverPayment();
    // A click outside the buttons changes nothing.
    Click({4, 4});
    EXPECT_EQ(Game().m_state, kQuitDialog);
    Click(PointOf("data/gfx/hotspot/quit.png", 2), [] { return Game().m_state != kQuitDialog; });
    EXPECT_EQ(Game().m_state, kPayment);
    EXPECT_EQ(Game().m_mouse.MapName(), "data/gfx/hotspot/hsnotes.png");
    // Back at 0, meaning no state is waiting to be resumed.
    EXPECT_EQ(Game().m_interruptedState, 0u);
}

TEST_F(QuitDialog, QuitGoesToTheCredits) {
    OpenOverPayment();
    Click(PointOf("data/gfx/hotspot/quit.png", 1), [] { return Game().m_state != kQuitDialog; });
    EXPECT_EQ(Game().m_state, kCredits);
}

} // namespace
