// The main of every test program: GoogleTest on SDL's dummy drivers (tests
// never need a display or a sound card), plus one guard that puts every
// setting back before the process writes the settings at exit, so a test
// that changes a setting cannot leak it into the next test's run. Each test
// starts with no saved game, in a folder of the run's own, never the user's.
#include "core/Settings.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <cstring>
#include <tuple>

#include <gtest/gtest.h>

namespace {

class SettingsRestorer : public ::testing::Environment {
public:
    void SetUp() override {
        std::memcpy(m_language, g_Language, sizeof m_language);
        std::memcpy(m_installPath, g_InstallPath, sizeof m_installPath);
        std::memcpy(m_cdPath, g_CDPath, sizeof m_cdPath);
        m_flags = {g_ThreadEnable,    g_TimerEnable,  g_RenderOnGameThread, g_DetectFlip,
                   g_DirtyRectangles, g_ChooseDriver, g_RunInWindow,        g_MouseConstantRate};
        m_gameFrequency = g_GameFrequency;
        m_preferredFormat = g_PreferredFormat;
    }

    void TearDown() override {
        std::memcpy(g_Language, m_language, sizeof m_language);
        std::memcpy(g_InstallPath, m_installPath, sizeof m_installPath);
        std::memcpy(g_CDPath, m_cdPath, sizeof m_cdPath);
        std::tie(g_ThreadEnable, g_TimerEnable, g_RenderOnGameThread, g_DetectFlip,
                 g_DirtyRectangles, g_ChooseDriver, g_RunInWindow, g_MouseConstantRate) = m_flags;
        g_GameFrequency = m_gameFrequency;
        g_PreferredFormat = m_preferredFormat;
    }

private:
    char m_language[kLanguageCapacity];
    char m_installPath[kPathCapacity];
    char m_cdPath[kPathCapacity];
    std::tuple<bool, bool, bool, bool, bool, bool, bool, bool> m_flags;
    int32_t m_gameFrequency = 0;
    int32_t m_preferredFormat = 0;
};

class FreshSaveFolder : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        const std::filesystem::path file = m_root / std::to_string(++m_tests) / "save.dat";
        setenv("TYKELET_SAVE", file.c_str(), 1);
    }

private:
    test::TempDir m_root;
    int m_tests = 0;
};

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SettingsRestorer);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSaveFolder);
    return RUN_ALL_TESTS();
}
