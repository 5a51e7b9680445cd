// Reading "trie.dat": lookups as the game asks them, the version check and
// files too damaged to trust.
#include "core/Trie.h"

#include "core/DataPath.h"
#include "platform/Trace.h"
#include "support/Process.h"
#include "support/TrieFixture.h"

#include <gtest/gtest.h>

namespace {

// The fields are first child, next sibling, number of children, character and the byte marking a
// stored path. A link of 0 means none, which works because node 0 is the root and nobody's child.
constexpr TrieNode kRoot{0, 0, 0, kTrieRootCharacter, 0};

TEST(Trie, ListsStoredFilesOnlyWithoutRegardToCase) {
    test::TempDir dir;
    CTrie trie;
    ASSERT_TRUE(
        trie.Load(test::WriteTrieOf(dir, "trie.dat",
                                    {"a\\b.png", "a\\c.png", "data\\gfx\\hotspot\\hsboard.png"})
                      .c_str()));
    // Counts stored files, not nodes or folders.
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
    // "*" is the root's own character and must not match as a path, and the empty path ends at the
    // root, which stores nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(trie.IsListed(c.path), c.listed) << c.path;
    }
}

TEST(Trie, OtherVersionIsFatalForTheGameOnly) {
    test::TempDir dir;
    // The header numbers are version, node count and count of stored paths. Only the version is
    // off here, as the single root node is valid.
    const auto path = dir.Write("trie.dat", test::TrieBytes({2, 1, 0}, {kRoot}));
    CTrie trie;
    // Load raises the fatal error, while Read on the same file merely returns the result, so a
    // caller that is not the game can go on.
    const test::FatalResult fatal = test::CatchFatal([&] { trie.Load(path.c_str()); });
    EXPECT_TRUE(fatal.raised);
    EXPECT_EQ(fatal.text, "trie file version numbers are incompatible\n" + path.string() + "\n");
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

TEST(Trie, MissingOrDamagedFilesLeaveNoTrieAndATraceLine) {
    test::TempDir dir;
    const auto good = test::WriteTrieOf(dir, "good.dat", {"a"});
    // Two nodes, the root and one leaf "a". The cut copies below keep a header that still
    // announces two nodes, or lose part of the header itself.
    const std::string rootAndA = test::TrieBytes({1, 2, 1}, {{1, 0, 1, '*', 0}, {0, 0, 0, 'a', 1}});
    // The real shape of a\b, a\c: * a \ b c, then damaged copies of it.
    const std::vector<TrieNode> ab{{1, 0, 1, '*', 0},
                                   {2, 0, 1, 'a', 0},
                                   {3, 0, 2, '\\', 0},
                                   {0, 4, 0, 'b', 1},
                                   {0, 0, 0, 'c', 1}};
    // Swaps one node in a copy of ab, where 0 is the root, 1 "a", 2 the separator, 3 "b" and 4
    // "c". The header still says five nodes and two paths. Giving node 4 the sibling 3, for
    // instance, leads from c back to b, and giving node 2 a single child leaves c unreached.
    const auto changed = [&](size_t index, TrieNode node) {
        std::vector<TrieNode> nodes = ab;
        nodes[index] = node;
        return test::TrieBytes({1, 5, 2}, nodes);
    };
    // A chain one node deeper than the longest data path.
    std::vector<TrieNode> deep;
    // Makes kMaxDataPath + 2 nodes, each the only child of the one before.
    for (uint16_t i = 0; i <= kMaxDataPath + 1; ++i) {
        deep.push_back({uint16_t(i + 1), 0, 1, 'a', 0});
    }
    // The last node's link would point past the end and be refused for that, not for the depth, so
    // a leaf that stores a path takes its place.
    deep.back() = {0, 0, 0, 'a', 1};
    using Result = CTrie::ReadResult;
    // Some cases also fix the order of the checks: 64 bytes of 0xFF announce far too many nodes as
    // well, yet the version is judged first. A folder marked as a file leaves a proper tree, but
    // three stored paths against the two announced.
    const struct {
        const char* name;
        std::string bytes;
        Result result;
    } cases[] = {
        {"empty", "", Result::Short},
        {"header cut short", rootAndA.substr(0, 8), Result::Short},
        {"fewer nodes than announced", rootAndA.substr(0, kTrieHeaderSize + kTrieNodeSize),
         Result::Short},
        {"no root", test::TrieBytes({1, 0, 0}, {}), Result::Short},
        {"more nodes than links reach",
         test::TrieBytes({1, kTrieMaxNodes + 1, 0},
                         std::vector<TrieNode>(kTrieMaxNodes + 1, kRoot)),
         Result::Short},
        {"first child outside", test::TrieBytes({1, 2, 1}, {{2, 0, 1, '*', 0}, {0, 0, 0, 'a', 1}}),
         Result::LinksOutside},
        {"next sibling outside", test::TrieBytes({1, 2, 1}, {{1, 0, 2, '*', 0}, {0, 9, 0, 'a', 1}}),
         Result::LinksOutside},
        {"node its own child", test::TrieBytes({1, 2, 1}, {{1, 0, 1, '*', 0}, {1, 0, 1, 'a', 1}}),
         Result::NotATree},
        {"siblings in a cycle", changed(4, {0, 3, 0, 'c', 1}), Result::NotATree},
        {"one node reached twice", changed(3, {0, 3, 0, 'b', 1}), Result::NotATree},
        {"more children than links", changed(2, {3, 0, 3, '\\', 0}), Result::NotATree},
        {"siblings out of order", changed(4, {0, 0, 0, 'a', 1}), Result::NotATree},
        {"a node left over", changed(2, {3, 0, 1, '\\', 0}), Result::NotATree},
        {"a leaf that stores nothing", changed(4, {0, 0, 0, 'c', 0}), Result::NotATree},
        {"a terminal byte of 2", changed(4, {0, 0, 0, 'c', 2}), Result::NotATree},
        // Characters no stored path holds.
        {"an upper-case letter", changed(4, {0, 0, 0, 'C', 1}), Result::NotATree},
        {"a control character", changed(4, {0, 0, 0, '\x0e', 1}), Result::NotATree},
        {"a slash", changed(2, {3, 0, 2, '/', 0}), Result::NotATree},
        {"a path that starts with a separator", changed(1, {2, 0, 1, '\\', 0}), Result::NotATree},
        {"two separators in a row, ending a path", changed(3, {0, 4, 0, '\\', 1}),
         Result::NotATree},
        {"deeper than any data path", test::TrieBytes({1, uint32_t(deep.size()), 1}, deep),
         Result::NotATree},
        {"a folder marked as a file", changed(1, {2, 0, 1, 'a', 1}), Result::WrongCount},
        {"all bytes 0xFF", std::string(64, '\xFF'), Result::WrongVersion},
    };
    for (const auto& c : cases) {
        CTrie trie;
        // Loads a good trie first, because a failed read must also drop what was loaded before;
        // "a" is in that trie and would still be listed if it stayed.
        ASSERT_TRUE(trie.Load(good.c_str()));
        const auto path = dir.Write("damaged.dat", c.bytes);
        EXPECT_EQ(trie.Read(path.c_str()), c.result) << c.name;
        EXPECT_FALSE(trie.IsLoaded()) << c.name;
        EXPECT_FALSE(trie.IsListed("a")) << c.name;
        // Load is fatal for a wrong version, so the trace check cannot be made for it.
        if (c.result == Result::WrongVersion) {
            continue;
        }
        // Starts after Read, so the line found comes from Load.
        const platform::TraceCapture trace;
        EXPECT_FALSE(trie.Load(path.c_str())) << c.name;
        EXPECT_TRUE(trace.Contains("Trie " + path.string() + " " + CTrie::Problem(c.result) +
                                   "; every data file is taken as installed"))
            << c.name;
    }
    // The builder changes nothing but the node it is given, so each refusal above is due to that
    // node. The same bytes unchanged then load.
    EXPECT_EQ(test::TrieBytes({1, 5, 2}, ab), changed(0, ab[0]));
    CTrie trie;
    ASSERT_TRUE(trie.Load(dir.Write("ab.dat", changed(0, ab[0])).c_str()));
    EXPECT_EQ(trie.StoredPaths(), (std::vector<std::string>{"a\\b", "a\\c"}));
    // A missing file drops the loaded trie too.
    EXPECT_FALSE(trie.Load((dir / "none.dat").c_str()));
    EXPECT_FALSE(trie.IsLoaded());
}

TEST(Trie, APipeOrAFolderIsNotOpenedAndNeverWaitedOn) {
    test::TempDir dir;
    const auto pipe = dir / "trie.dat";
    ASSERT_TRUE(test::MakeFifo(pipe));
    CTrie trie;
    // Opening a pipe to read blocks until a writer comes, and none does here, so Read has to look
    // at the kind of file before opening it.
    EXPECT_EQ(trie.Read(pipe.c_str()), CTrie::ReadResult::Missing);
    EXPECT_EQ(trie.Read(dir.Path().c_str()), CTrie::ReadResult::Missing);
}

TEST(Trie, StoredPathsComeInTrieOrder) {
    test::TempDir dir;
    CTrie trie;
    ASSERT_TRUE(trie.Load(test::WriteTrieOf(dir, "trie.dat", {"b.png", "a\\y", "A\\X"}).c_str()));
    // The order comes from the trie, where siblings ascend by character, and not from the order of
    // the input; "A\X" is stored in lower case.
    EXPECT_EQ(trie.StoredPaths(), (std::vector<std::string>{"a\\x", "a\\y", "b.png"}));
}

} // namespace
