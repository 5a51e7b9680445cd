// A fixture that plays one activity stage tick by tick on the generated
// data set, the pointer set by the test (without a data set it skips).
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
class ActivityDataFixture : public StageFixture {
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
    // One tick as the board gives it, the presenter's lines lasting a tick.
    int Step() {
        m_host->speaking = false;
        SetMousePosition(m_pointer.x, m_pointer.y);
        PollInput(1);
        const int code = m_stage->Update();
        Tick();
        return code;
    }
    void Point(InputPoint at) { m_pointer = at; }
    bool StepUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) {
            Step();
        }
        return done();
    }
    void StartPlaying(int32_t level, InputPoint pointer) {
        Point(pointer);
        Make(level);
        ASSERT_TRUE(StepUntil([&] { return m_stage->m_state == kStagePlaying; }));
    }

    WRef<Stage> m_stage;
    std::unique_ptr<CurrentFolder> m_data;
    InputPoint m_pointer{320, 240};
};

} // namespace test
