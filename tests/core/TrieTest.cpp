// Reading "trie.dat": lookups as the game asks them, the version check and
// files too damaged to trust.
#include "core/Trie.h"

#include "support/TrieFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr TrieNode kRoot{0, 0, 0, kTrieRootCharacter, 0};

TEST(Trie, ListsStoredFilesOnlyWithoutRegardToCase) {
    test::TempDir dir;
    CTrie trie;
    ASSERT_TRUE(
        trie.Load(test::WriteTrieOf(dir, "trie.dat",
                                    {"a\\b.png", "a\\c.png", "data\\gfx\\hotspot\\hsboard.png"})
                      .c_str()));
    EXPECT_EQ(trie.EntryCount(), 3u);

    const struct {
        const char* path;
        bool listed;
    } cases[] = {
        {"a\\b.png", true},
        {"a\\c.png", true},
        {"A\\B.PNG", true},
        {"Data\\GFX\\Hotspot\\HsBoard.PNG", true},
        {"data\\gfx", false},   // a folder
        {"data\\gfx\\", false}, // a folder with its separator
        {"a\\b.pn", false},     // a prefix of a file
        {"a\\b.pngx", false},   // longer than a file
        {"a\\d.png", false},
        {"a/b.png", false}, // separators are turned before the lookup
        {"", false},
        {"*", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trie.IsListed(c.path), c.listed) << c.path;
    }
}

TEST(Trie, OtherVersionIsFatalForTheGameOnly) {
    test::TempDir dir;
    const auto path = dir.Write("trie.dat", test::TrieBytes({2, 1, 0}, {kRoot}));
    CTrie trie;
    const test::FatalResult fatal = test::CatchFatal([&] { trie.Load(path.c_str()); });
    EXPECT_TRUE(fatal.raised);
    EXPECT_EQ(fatal.text, "trie file version numbers are incompatible\n");
    EXPECT_EQ(trie.Read(path.c_str()), CTrie::ReadResult::WrongVersion);
    EXPECT_FALSE(trie.IsLoaded());
}

TEST(Trie, RootAloneLoadsAndListsNothing) {
    test::TempDir dir;
    CTrie trie;
    ASSERT_TRUE(trie.Load(dir.Write("trie.dat", test::TrieBytes({1, 1, 0}, {kRoot})).c_str()));
    EXPECT_TRUE(trie.IsLoaded());
    EXPECT_FALSE(trie.IsListed("a"));
    EXPECT_FALSE(trie.IsListed(""));
    EXPECT_TRUE(trie.StoredPaths().empty());
}

TEST(Trie, MissingOrDamagedFilesLeaveNoTrie) {
    test::TempDir dir;
    const auto good = test::WriteTrieOf(dir, "good.dat", {"a"});
    const std::string rootAndA = test::TrieBytes({1, 2, 1}, {{1, 0, 1, '*', 0}, {0, 0, 0, 'a', 1}});
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"header cut short", rootAndA.substr(0, 8)},
        {"fewer nodes than announced", rootAndA.substr(0, kTrieHeaderSize + kTrieNodeSize)},
        {"no root", test::TrieBytes({1, 0, 0}, {})},
        {"more nodes than links reach",
         test::TrieBytes({1, kTrieMaxNodes + 1, 0},
                         std::vector<TrieNode>(kTrieMaxNodes + 1, kRoot))},
        {"first child outside", test::TrieBytes({1, 2, 1}, {{2, 0, 1, '*', 0}, {0, 0, 0, 'a', 1}})},
        {"next sibling outside",
         test::TrieBytes({1, 2, 1}, {{1, 0, 2, '*', 0}, {0, 9, 0, 'a', 1}})},
    };
    for (const auto& c : cases) {
        CTrie trie;
        ASSERT_TRUE(trie.Load(good.c_str()));
        EXPECT_EQ(trie.Read(dir.Write("damaged.dat", c.bytes).c_str()), CTrie::ReadResult::Damaged)
            << c.name;
        EXPECT_FALSE(trie.IsLoaded()) << c.name;
        EXPECT_FALSE(trie.IsListed("a")) << c.name;
    }
    CTrie trie;
    EXPECT_FALSE(trie.Load((dir / "none.dat").c_str()));
    EXPECT_FALSE(trie.IsLoaded());
}

TEST(Trie, StoredPathsComeInTrieOrderAndSurviveLoopedLinks) {
    test::TempDir dir;
    CTrie trie;
    ASSERT_TRUE(trie.Load(test::WriteTrieOf(dir, "trie.dat", {"b.png", "a\\y", "A\\X"}).c_str()));
    EXPECT_EQ(trie.StoredPaths(), (std::vector<std::string>{"a\\x", "a\\y", "b.png"}));

    // In range, so loaded, but node 1 is its own child.
    ASSERT_TRUE(trie.Load(
        dir.Write("loop.dat", test::TrieBytes({1, 2, 1}, {{1, 0, 1, '*', 0}, {1, 0, 1, 'a', 1}}))
            .c_str()));
    EXPECT_EQ(trie.StoredPaths(), (std::vector<std::string>{"a"}));
}

} // namespace
