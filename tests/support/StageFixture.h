// Stages on a tiny data tree made in code: the clock and score faces, a
// score icon, a figure of two sequences, the dancing presenter, the board's
// and an activity's click maps, a backdrop and the activities' shared
// sounds; the sound system and the sprites on the virtual clock, and a host
// standing in for the board that records what is asked of the presenter.
#pragma once

#include "GSI/SpriteManager.h"
#include "input/MouseControl.h"
#include "stage/StageHost.h"
#include "support/TestSupport.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace test {

// Files of the tree besides the shared ones the game names.
inline constexpr const char* kStageFigureFile = "data/gfx/test/figure.gas";
inline constexpr const char* kStageIconFile = "data/gfx/test/icon.gas";
inline constexpr const char* kStageBackdropFile = "data/gfx/test/bg.png";
inline constexpr const char* kStageMusic = "music\\test1s";
// The figure's sequences and their step counts.
inline constexpr std::array<uint16_t, 2> kFigureSteps{7, 4};
inline constexpr uint16_t kDanceSteps = 4;
// Areas of the click maps: the exit sign and the presenter, 1 elsewhere on
// the activity's map, 0 elsewhere on the board's.
inline constexpr int kMapExitArea = 35;
inline constexpr int kMapPresenterArea = 36;

struct HostSpeech {
    int32_t kind;
    std::array<int32_t, 4> arguments;
};

class FakeStageHost : public IStageHost {
public:
    CMouseControl& ClickMapControl() override { return mouse; }
    void Speak(int32_t kind, int32_t a, int32_t b, int32_t c, int32_t d) override {
        speech.push_back({kind, {a, b, c, d}});
        speaking = true;
    }
    bool SpeechIdle() const override { return !speaking; }
    void StopSpeech() override {
        speaking = false;
        ++stops;
    }
    void ShowPresenter(bool shown) override { presenterShown = shown; }
    GSI_CSprite* DancingPresenter() override;
    int32_t SelectedActivity() const override { return selected; }
    bool BoardRun() const override { return boardRun; }
    bool Reward() const override { return reward; }

    // The kinds asked for, in order.
    std::vector<int32_t> Kinds() const;

    CMouseControl mouse;
    std::vector<HostSpeech> speech;
    bool speaking = false;
    int stops = 0;
    bool presenterShown = true;
    int32_t selected = 5;
    bool boardRun = false;
    bool reward = false;

private:
    WRef<GSI_CSprite> m_dance;
};

class StageFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kTickMs = 40;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Advances the clock by one tick, then the sprites and the sounds.
    void Tick();
    void Advance(uint32_t ms);

    TempDir m_root;
    std::unique_ptr<CurrentFolder> m_current;
    std::unique_ptr<GSI_CSpriteManager> m_sprites;
    std::unique_ptr<FakeStageHost> m_host;

private:
    uint32_t m_ticks = 0;
};

} // namespace test
