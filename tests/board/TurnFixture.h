// The board headless over the generated data set, as the game runs it: a
// display on the dummy driver, the sound system, the sprite manager, the
// mouse pointer and the board's click map; players made directly, the board
// put in a state and ticked, clicks fed through the platform input.
#pragma once

#include "GSI/SpriteManager.h"
#include "RecordingLog.h"
#include "board/BoardGame.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace test {

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
};

class TurnFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Players in turn order; the board is up with the presenter shown, the
    // last player to move (so the first turn start passes to player 0).
    Player& AddPlayer(int32_t colour, bool computer);
    void StartBoard(uint32_t state);
    // Enters state with its sub-state at 0.
    void Enter(uint32_t state);
    // The next values the die ring gives.
    void LoadDie(std::initializer_list<int32_t> values);

    // One game tick and one frame, as the shell runs them.
    void Tick();
    // Ticks until done answers true, at most limit ticks; answers whether it did.
    bool TickUntil(const std::function<bool()>& done, int limit = 2000);
    bool TickUntilState(uint32_t state, int limit = 2000);

    void MoveMouseTo(ScreenPoint point);
    // A point inside the board map's area.
    static ScreenPoint PointOf(int area);
    static ScreenPoint PointOnMap(const CMouseControl& map, int area);
    // Press and release over the area: the board reads the click in one of
    // the ticks, after each of which watch runs.
    void Click(int area, const std::function<void()>& watch = {});
    void ClickAt(ScreenPoint point, const std::function<void()>& watch = {});

    BoardModel& Model() { return m_board->m_model; }
    Player& Current() { return m_board->m_model.CurrentPlayer(); }

    std::unique_ptr<GSI_CSpriteManager> m_sprites;
    std::unique_ptr<BoardGame> m_board;
    size_t m_firstEvent = 0;
    int m_ticks = 0;
};

} // namespace test
