// Whole runs of the game program on the generated data set: skipped without
// one, each test with a home folder of its own holding the runtime folder
// that the single-instance lock needs.
#pragma once

#include "support/TestSupport.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace test {

class DataSetRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(TYKELET_DATA_DIR "/cd/trie.dat") &&
            !std::filesystem::exists(TYKELET_DATA_DIR "/install/trie.dat")) {
            GTEST_SKIP() << "no generated data set in " TYKELET_DATA_DIR;
        }
        std::filesystem::create_directories(m_home / "run");
        std::filesystem::permissions(m_home / "run", std::filesystem::perms::owner_all);
    }

    TempDir m_home;
};

} // namespace test
