// An install folder (made current, as the game makes it) and a CD folder in
// a scratch folder, with the data location set up over them.
#pragma once

#include "core/DataPath.h"
#include "support/TrieFixture.h"

#include <gtest/gtest.h>

namespace test {

class DataLocation : public ::testing::Test {
protected:
    DataLocation() { std::filesystem::create_directories(Cd()); }

    std::filesystem::path Install() const { return m_root / "install"; }
    std::filesystem::path Cd() const { return m_root / "cd"; }

    // With a trie of these paths in the install folder.
    void SetUpWithTrie(std::initializer_list<std::string_view> listed) {
        WriteTrieOf(m_root, "install/trie.dat", listed);
        SetUpDataLocation(Cd().c_str(), (Install() / "trie.dat").c_str());
    }
    void SetUpWithoutTrie() { SetUpDataLocation(Cd().c_str(), (Install() / "trie.dat").c_str()); }

    TempDir m_root;

private:
    CurrentFolder m_current{Install()};
};

} // namespace test
