// An activity played tick by tick on the generated data set (skipped without
// one), the input devices made so that the test can feed the pointer and the
// left button; each tick runs as the board gives it: the input polled, the
// click map updated, the stage run, the presenter's lines lasting a tick.
#pragma once

#include "core/DataPath.h"
#include "core/Random.h"
#include "input/InputDevices.h"
#include "input/InputTestSupport.h"
#include "stage/BaseStage.h"
#include "support/StageFixture.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace test {

template <typename Stage>
class DataSetStageFixture : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        const std::filesystem::path install = TYKELET_DEFAULT_INSTALL_PATH;
        if (!std::filesystem::exists(install / "trie.dat")) {
            GTEST_SKIP() << "no generated data set in " << TYKELET_DEFAULT_CD_PATH;
        }
        m_data = std::make_unique<CurrentFolder>(install);
        SetUpDataLocation(TYKELET_DEFAULT_CD_PATH, (install / "trie.dat").c_str());
        SeedRandom(7);
        SendFocus(true);
        ASSERT_EQ(CreateInput(), 1);
        PollInput(1);
    }
    void TearDown() override {
        m_stage.Reset();
        ReleaseInput();
        m_data.reset();
        StageFixture::TearDown();
    }

    Stage& Make(int32_t level) {
        m_stage.Reset(new Stage(level));
        m_stage->LoadBackdrop();
        return *m_stage;
    }
    int Step() {
        m_host->speaking = false;
        SetMousePosition(m_pointer.x, m_pointer.y);
        if (m_clickTicks > 0) {
            SendButton(SDL_BUTTON_LEFT, m_clickTicks == 2);
            --m_clickTicks;
        }
        PollInput(1);
        m_host->mouse.Update();
        const int code = m_stage->Update();
        Tick();
        return code;
    }
    void Point(InputPoint at) { m_pointer = at; }
    void StartPlaying(int32_t level, InputPoint pointer) {
        Point(pointer);
        Make(level);
        ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == kStagePlaying; }));
    }
    // Pressed on the next tick and released on the one after.
    void Click() { m_clickTicks = 2; }
    bool StepUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i) {
            Step();
        }
        return done();
    }

    WRef<Stage> m_stage;
    InputPoint m_pointer;
    int m_clickTicks = 0;

private:
    std::unique_ptr<CurrentFolder> m_data;
};

} // namespace test
