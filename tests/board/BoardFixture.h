// A board on the generated data set, as the game sets it up: the CD folder
// and the install folder's trie, the install folder current, the sprite
// manager, sound on the dummy device, input devices and the virtual clock.
// Ticks advance the clock by 40 ms and the sprites on every second tick.
#pragma once

#include "GSI/SpriteManager.h"
#include "board/BoardGame.h"
#include "core/DataPath.h"
#include "input/InputDevices.h"
#include "input/InputTestSupport.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace test {

class BoardFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kTickMs = 40;

    static void SetUpTestSuite() { InitSound(); }
    static void TearDownTestSuite() { ShutdownSound(); }

    void SetUp() override {
        const std::filesystem::path data = TYKELET_DATA_DIR;
        if (!std::filesystem::exists(data / "install/trie.dat")) {
            GTEST_SKIP() << "no generated data set in " << data.string();
        }
        m_previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(data / "install");
        SetUpDataLocation((data / "cd").c_str(), (data / "install/trie.dat").c_str());
        platform::UseVirtualClock(1000);
        SendFocus(true);
        ASSERT_EQ(CreateInput(), 1);
        PollInput(1);
        PollInput(1);
        m_game = std::make_unique<BoardGame>();
        m_game->m_mouse.LoadMap("data/gfx/hotspot/hsboard.png");
    }

    void TearDown() override {
        if (m_previousFolder.empty()) {
            return;
        }
        m_game.reset();
        ReleaseInput();
        platform::UseRealClock();
        std::filesystem::current_path(m_previousFolder);
    }

    // One tick: the input poll with the button and mouse as given, the
    // click map's update, the step, then the sprites and the clock. These
    // tests look at what is asked of the presenter, not at his talking: each
    // tick ends the line, so that every request is taken.
    void Tick(const std::function<void()>& step) {
        SendButton(SDL_BUTTON_LEFT, m_buttonDown);
        SetMousePosition(m_mouseX, m_mouseY);
        PollInput(1);
        m_game->m_mouse.Update();
        step();
        m_game->m_presenter.StopSpeech();
        g_GSISpriteManager->UpdateAll(++m_ticks % 2 == 0);
        platform::AdvanceVirtualClock(kTickMs);
    }

    // A press over the area held for two polls, its release, and a tick with
    // the button up at both polls so that the next press counts.
    void Click(int area, const std::function<void()>& step) {
        const auto [x, y] = CentreOf(area);
        MoveMouse(x, y);
        PressButton(true);
        Tick(step);
        Tick(step);
        PressButton(false);
        Tick(step);
        Tick(step);
    }

    void MoveMouse(int32_t x, int32_t y) {
        m_mouseX = x;
        m_mouseY = y;
    }
    void PressButton(bool down) { m_buttonDown = down; }

    // The middle of an area of the loaded click map.
    std::pair<int32_t, int32_t> CentreOf(int area) const {
        int32_t left = CMouseControl::kMapWidth, top = CMouseControl::kMapHeight;
        int32_t right = -1, bottom = -1;
        for (int32_t y = 0; y < CMouseControl::kMapHeight; ++y) {
            for (int32_t x = 0; x < CMouseControl::kMapWidth; ++x) {
                if (m_game->m_mouse.AreaAt(x, y) == area) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_GE(right, 0) << "no area " << area;
        return {(left + right) / 2, (top + bottom) / 2};
    }

    GSI_CSpriteManager m_sprites;
    std::unique_ptr<BoardGame> m_game;

private:
    std::filesystem::path m_previousFolder;
    bool m_buttonDown = false;
    int32_t m_mouseX = 0;
    int32_t m_mouseY = 0;
    uint32_t m_ticks = 0;
};

// A person in red against the computer in yellow, red to move.
class RedAgainstTheComputer : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_person = &m_game->m_model.AddPlayer(kRed, false);
        m_computer = &m_game->m_model.AddPlayer(kYellow, true);
        m_game->m_model.m_humanCount = 1;
        m_game->m_model.m_currentPlayer = 0;
        m_game->m_view.Load(m_game->m_model);
    }

    Player* m_person = nullptr;
    Player* m_computer = nullptr;
};

} // namespace test
