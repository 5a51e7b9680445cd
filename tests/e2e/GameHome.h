// The fixture of the end-to-end tests that run the game program as a child
// process: headless, on the build's generated data set (skipped without
// one), with a runtime folder, a data folder and a settings file of its own.
#pragma once

#include "platform/ChildProcess.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class GameHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(TYKELET_DATA_DIR "/cd/trie.dat") &&
            !std::filesystem::exists(TYKELET_DATA_DIR "/install/trie.dat")) {
            GTEST_SKIP() << "no generated data set in " TYKELET_DATA_DIR;
        }
        std::filesystem::create_directories(m_home / "run");
        std::filesystem::permissions(m_home / "run", std::filesystem::perms::owner_all);
    }

    // env as RunChild takes it, over the home's own variables; the game
    // saves into the home's data folder unless env says otherwise.
    platform::ChildResult RunGame(const std::vector<std::string>& env, uint32_t timeLimitMs,
                                  const platform::KillWhen& killWhen = {}) const {
        std::vector<std::string> all{
            "XDG_RUNTIME_DIR=" + (m_home / "run").string(),
            "XDG_DATA_HOME=" + (m_home / "data").string(),
            "TYKELET_SAVE",
            "TYKELET_SETTINGS=" + (m_home / "settings.reg").string(),
            "SDL_VIDEODRIVER=dummy",
            "SDL_AUDIODRIVER=dummy",
            "DISPLAY",
        };
        all.insert(all.end(), env.begin(), env.end());
        return platform::RunChild({TYKELET_BINARY_DIR "/bin/Tykelet"}, all, timeLimitMs, killWhen);
    }

    // A copy of the install folder without the file missing (a path below
    // it), and an empty CD folder: the settings file's lines that point the
    // game at them.
    std::string InstallWithout(const std::filesystem::path& missing) const {
        const std::filesystem::path install = m_home / "install";
        std::filesystem::copy(TYKELET_DATA_DIR "/install", install,
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(install / missing);
        std::filesystem::create_directories(m_home / "cd");
        return "\"Install Path\"=\"" + install.string() + "\"\n\"CD Path\"=\"" +
               (m_home / "cd").string() + "\"\n";
    }

    test::TempDir m_home;
};
