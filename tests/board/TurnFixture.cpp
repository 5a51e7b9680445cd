/*
 * Runs the real board without a person at it: the suite starts display, sound and input once, and
 * each test gets a fresh sprite manager, pointer and board. Time is virtual and moves only in
 * Tick, so a test decides how much of it passes. The board is reached through the global
 * g_BoardGame, which is set for the length of one test. Tests add players, call StartBoard, then
 * tick or click and read the event log from m_firstEvent on.
 */
#include "TurnFixture.h"

#include "GSI/Backdrop.h"
#include "GSI/RenderList.h"
#include "GSI/dd/DisplayDevice.h"
#include "board/MousePointer.h"
#include "core/DataPath.h"
#include "core/Random.h"
#include "input/InputTestSupport.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "sound/SoundSystem.h"

#include <filesystem>

namespace test {

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = TYKELET_DATA_DIR;
constexpr uint32_t kTickMs = 40;

// The board's click map, read once to find points inside its areas.
const CMouseControl& BoardMap() {
    static CMouseControl map;
    static const bool loaded = map.LoadMap("data/gfx/hotspot/hsboard.png");
    (void)loaded;
    return map;
}

void RenderBoard() {
    g_BoardGame->Render();
}

fs::path s_previousFolder;
// Sanitizer builds generate no data set; the board's tests then skip.
bool s_haveData = false;

} // namespace

void TurnFixture::SetUpTestSuite() {
    // The other set-up and tear-down functions test this flag too, so without data nothing is
    // started and nothing is released.
    s_haveData = fs::is_directory(kDataDir / "cd") && fs::exists(kDataDir / "install/trie.dat");
    if (!s_haveData) {
        return;
    }
    s_previousFolder = fs::current_path();
    fs::current_path(kDataDir / "install");
    SetUpDataLocation((kDataDir / "cd").c_str(), (kDataDir / "install/trie.dat").c_str());
    platform::UseVirtualClock(1000);
    ASSERT_TRUE(platform::InitVideo());
    ASSERT_TRUE(platform::CreateMainWindow("Board test", 0, 0, 640, 480));
    ASSERT_TRUE(GSI_DDInit(0, 0, 640, 480, 16));
    ASSERT_TRUE(InitSound());
    SendFocus(true);
    ASSERT_EQ(CreateInput(), 1);
    PollInput(1);
    PollInput(1);
}

void TurnFixture::TearDownTestSuite() {
    if (!s_haveData) {
        return;
    }
    ReleaseInput();
    ShutdownSound();
    GSI_FreeRenderLists();
    ReleaseBackdrop();
    GSI_DDShutDown();
    platform::UseRealClock();
    fs::current_path(s_previousFolder);
}

void TurnFixture::SetUp() {
    if (!s_haveData) {
        GTEST_SKIP() << "no generated data set in " << kDataDir.string()
                     << " (this build has TYKELET_GENERATE_DATA off)";
    }
    // A fixed seed, set before the board is built, makes each test see the same random numbers on
    // every run.
    SeedRandom(12345.0);
    GSI_LoadBackdrop("data/gfx/Localisation/board.png", 640, 480);
    m_sprites = std::make_unique<GSI_CSpriteManager>();
    CreateMousePointer();
    m_board = std::make_unique<BoardGame>();
    g_BoardGame = m_board.get();
    m_board->m_mouse.LoadMap("data/gfx/hotspot/hsboard.png");
    MoveMouseTo({320, 300});
    // The log keeps the events of earlier tests, so this marks where the present test's own begin.
    m_firstEvent = BoardLogEvents().size();
}

void TurnFixture::TearDown() {
    if (!s_haveData) {
        return;
    }
    GSI_FreeRenderLists();
    // Cleared before the board is destroyed, so that nothing called meanwhile can reach it through
    // the global.
    g_BoardGame = nullptr;
    m_board.reset();
    ReleaseMousePointer();
    m_sprites.reset();
    StopAllSounds();
}

Player& TurnFixture::AddPlayer(int32_t colour, bool computer) {
    BoardModel& model = Model();
    Player& player = model.AddPlayer(colour, computer);
    model.m_currentPlayer = model.PlayerCount() - 1;
    // Counted afresh over all players at each call, so the total is right in whatever order
    // persons and computers are added.
    model.m_humanCount = 0;
    for (int i = 0; i < model.PlayerCount(); ++i) {
        model.m_humanCount += model.PlayerAt(i).IsHuman() ? 1 : 0;
    }
    return player;
}

void TurnFixture::StartBoard(uint32_t state) {
    BoardGame& board = *m_board;
    board.m_view.Load(board.m_model);
    board.m_view.ShowTokens(board.m_model);
    board.m_view.m_exit->m_visible = true;
    board.m_presenter.Figure().m_visible = true;
    board.m_boardActive = true;
    Enter(state);
    // Set to the same state, so the board does not start with a change of state behind it.
    board.m_previousState = state;
}

void TurnFixture::Enter(uint32_t state) {
    m_board->m_state = state;
    m_board->m_step[state] = 0;
}

void TurnFixture::LoadDie(std::initializer_list<int32_t> values) {
    DieRing& die = Model().m_die;
    // An eight-bit index wraps like the ring of 256: from position 254, three values go to 254,
    // 255 and 0. The die's own position stays put, so the first value is the next one rolled.
    uint8_t position = die.m_position;
    for (const int32_t value : values) {
        die.m_values[position++] = uint8_t(value);
    }
}

void TurnFixture::Tick() {
    // The clock moves first, so the update and the frame after it both see the new time.
    platform::AdvanceVirtualClock(kTickMs);
    m_board->Update();
    // The flag is true on every second tick, beginning with the second one of the test.
    m_sprites->UpdateAll(++m_ticks % 2 == 0);
    UpdateSounds();
    PollInput(1);
    GSI_RenderStep(RenderBoard);
}

bool TurnFixture::TickUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each tick, so one that already holds costs no time, and once
    // more after the last tick.
    for (int i = 0; i < limit; ++i) {
        if (done()) {
            return true;
        }
        Tick();
    }
    return done();
}

bool TurnFixture::TickUntilState(uint32_t state, int limit) {
    return TickUntil([&] { return m_board->m_state == state; }, limit);
}

void TurnFixture::MoveMouseTo(ScreenPoint point) {
    SetMousePosition(point.x, point.y);
    PollInput(1);
    PollInput(1);
}

ScreenPoint TurnFixture::PointOf(int area) {
    return PointOnMap(BoardMap(), area);
}

ScreenPoint TurnFixture::PointOnMap(const CMouseControl& map, int area) {
    int64_t sumX = 0;
    int64_t sumY = 0;
    int64_t count = 0;
    for (int32_t y = 0; y < CMouseControl::kMapHeight; ++y) {
        for (int32_t x = 0; x < CMouseControl::kMapWidth; ++x) {
            if (map.AreaAt(x, y) == area) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    EXPECT_GT(count, 0) << "no area " << area << " on " << map.MapName();
    // A failed EXPECT does not stop the function, so a count of 0 is raised to 1 to avoid dividing
    // by zero.
    ScreenPoint centre{int32_t(sumX / std::max<int64_t>(count, 1)),
                       int32_t(sumY / std::max<int64_t>(count, 1))};
    // The mean of a bent or ring-shaped area can lie outside it. Then the first pixel of the area,
    // row by row from the top, is taken instead.
    if (map.AreaAt(centre.x, centre.y) == area) {
        return centre;
    }
    for (int32_t y = 0; y < CMouseControl::kMapHeight; ++y) {
        for (int32_t x = 0; x < CMouseControl::kMapWidth; ++x) {
            if (map.AreaAt(x, y) == area) {
                return {x, y};
            }
        }
    }
    return centre;
}

void TurnFixture::Click(int area, const std::function<void()>& watch) {
    ClickAt(PointOf(area), watch);
}

// The button is held for two ticks and released for two, so watch runs four times and 160 ms pass.
void TurnFixture::ClickAt(ScreenPoint point, const std::function<void()>& watch) {
    MoveMouseTo(point);
    for (const bool down : {true, false}) {
        SendButton(SDL_BUTTON_LEFT, down);
        for (int i = 0; i < 2; ++i) {
            Tick();
            if (watch) {
                watch();
            }
        }
    }
}

} // namespace test
