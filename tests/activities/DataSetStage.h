// A stage fixture on the generated data set (the tests skip without one):
// the data location set up, the random numbers seeded, the input devices
// made and focused; a test's stage goes first at tear-down.
#pragma once

#include "core/DataPath.h"
#include "core/Random.h"
#include "input/InputDevices.h"
#include "input/InputTestSupport.h"
#include "support/StageFixture.h"

#include <filesystem>
#include <memory>

namespace test {

class DataSetStageFixture : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        const std::filesystem::path install = TYKELET_DEFAULT_INSTALL_PATH;
        const std::filesystem::path cd = TYKELET_DEFAULT_CD_PATH;
        if (!std::filesystem::exists(install / "trie.dat")) {
            GTEST_SKIP() << "no generated data set in " << cd.string();
        }
        m_data = std::make_unique<CurrentFolder>(install);
        SetUpDataLocation(cd.c_str(), (install / "trie.dat").c_str());
        SeedRandom(7);
        SendFocus(true);
        ASSERT_EQ(CreateInput(), 1);
        PollInput(1);
    }
    void TearDown() override {
        ReleaseStage();
        ReleaseInput();
        m_data.reset();
        StageFixture::TearDown();
    }
    // The test's stage let go of, before the input and the data.
    virtual void ReleaseStage() = 0;

private:
    std::unique_ptr<CurrentFolder> m_data;
};

} // namespace test
