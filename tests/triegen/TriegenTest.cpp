// triegen and tykelet-data run as processes on trees made here, as an
// installer or a person runs them.
#include "core/Trie.h"
#include "support/Process.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Puts the program's path in front of the arguments. Tests must call it as ::Triegen, because
// inside a TEST_F body the plain name finds the fixture class.
test::ProcessResult Triegen(std::vector<std::string> args) {
    args.insert(args.begin(), TRIEGEN_PATH);
    return test::RunProcess(args);
}

test::ProcessResult DataTool(std::vector<std::string> args) {
    args.insert(args.begin(), TYKELET_DATA_PATH);
    return test::RunProcess(args);
}

// Gives each test its own small tree. The folders differ in case, so Data/GFX and data/gfx must
// come out as one branch. The hidden file is empty but still counts as a file, while the empty
// folder must leave no entry.
class Triegen : public ::testing::Test {
protected:
    Triegen() {
        m_dir.Write("tree/Data/GFX/A.PNG", "a");
        m_dir.Write("tree/data/gfx/b.png", "b");
        m_dir.Write("tree/.hidden", "");
        std::filesystem::create_directories(m_dir / "tree/empty");
        // A link back up must not send the walk round for ever.
        std::filesystem::create_directory_symlink("..", m_dir / "tree/data/up");
    }

    std::string Tree() const { return (m_dir / "tree").string(); }
    std::string Output() const { return (m_dir / "trie.dat").string(); }

    test::TempDir m_dir;
};

TEST_F(Triegen, WritesEveryFileOnceWithBackslashes) {
    const test::ProcessResult run = ::Triegen({Tree(), Output()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Generating Data: " + Tree() + "\nSaving Data File: " + Output() + "\n");
    EXPECT_EQ(run.err, "");
    CTrie trie;
    ASSERT_EQ(trie.Read(Output().c_str()), CTrie::ReadResult::Loaded);
    // Three files, three entries: folder names are folded to lower case and merged, and neither
    // the empty folder nor the link adds a path.
    EXPECT_EQ(trie.StoredPaths(),
              (std::vector<std::string>{".hidden", "data\\gfx\\a.png", "data\\gfx\\b.png"}));
    EXPECT_EQ(trie.EntryCount(), 3u);
}

// Stored paths are relative to the folder, so a trailing separator or backslashes in its name must
// not change a single byte of the output.
TEST_F(Triegen, OutputDoesNotDependOnHowTheFolderIsWritten) {
    ASSERT_EQ(::Triegen({Tree(), Output()}).status, 0);
    const std::string expected = test::ReadFileBytes(Output());
    std::string backslashed = Tree();
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    for (const std::string& folder :
         {Tree() + "/", Tree() + "\\", backslashed, backslashed + "\\"}) {
        const std::string output = (m_dir / "other.dat").string();
        EXPECT_EQ(::Triegen({folder, output}).status, 0) << folder;
        EXPECT_EQ(test::ReadFileBytes(output), expected) << folder;
    }
}

// A missing folder is not an error here. The file still gets written, with a 12-byte header and
// the root as its one 8-byte node, 20 bytes in all.
TEST_F(Triegen, MissingFolderGivesTheRootAlone) {
    ASSERT_EQ(::Triegen({(m_dir / "none").string(), Output()}).status, 0);
    CTrie trie;
    ASSERT_EQ(trie.Read(Output().c_str()), CTrie::ReadResult::Loaded);
    EXPECT_TRUE(trie.StoredPaths().empty());
    EXPECT_EQ(test::ReadFileBytes(Output()).size(), 12u + 8u);
}

// Tried with no argument and with the folder alone. The exit status stays 0, so only the message
// on the error stream tells this from a successful run.
TEST_F(Triegen, TooFewArgumentsWriteNothing) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {Tree()}}) {
        const test::ProcessResult run = ::Triegen(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "not enough parameters\n");
    }
}

TEST_F(Triegen, TooManyNodesWriteNothing) {
    // Each long name adds about 250 prefixes of its own: 300 of them pass the
    // 65535 nodes the links can reach.
    for (int i = 0; i < 300; ++i) {
        // Starting at 1000 gives every number four digits, so each name is 250 characters, within
        // the usual limit of 255. The last digit and the 246 x's are shared with no other name:
        // 300 * 247 = 74100 nodes.
        m_dir.Write("big/" + std::to_string(1000 + i) + std::string(246, 'x'), "");
    }
    // The saving line is printed before the node limit is noticed, so it appears although no file
    // is made. The status is 0 here too.
    const test::ProcessResult run = ::Triegen({(m_dir / "big").string(), Output()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Too many nodes\n");
    EXPECT_NE(run.out.find("Saving Data File: "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Output()));
}

// Unlike the two cases above, a file that cannot be written gives status 1, and the message names
// the path.
TEST_F(Triegen, UnwritableOutputIsReported) {
    const std::string output = (m_dir / "no-such-folder/trie.dat").string();
    const test::ProcessResult run = ::Triegen({Tree(), output});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(output), std::string::npos) << run.err;
}

TEST_F(Triegen, DataToolListsAndLooksUpWhatTriegenWrote) {
    ASSERT_EQ(::Triegen({Tree(), Output()}).status, 0);
    const test::ProcessResult list = DataTool({"trie", "list", Output()});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, ".hidden\ndata\\gfx\\a.png\ndata\\gfx\\b.png\n");

    // Lookup ignores case, yet the answer repeats the path as it was typed, with slashes turned
    // into backslashes. "data/gfx" is only the beginning of stored paths, not an entry, so it is
    // not listed and the status is 1.
    const struct {
        const char* path;
        int status;
        const char* out;
    } lookups[] = {
        {"Data/GFX/A.png", 0, "Data\\GFX\\A.png: listed\n"},
        {"data/gfx", 1, "data\\gfx: not listed\n"},
    };
    for (const auto& lookup : lookups) {
        const test::ProcessResult run = DataTool({"trie", "lookup", Output(), lookup.path});
        EXPECT_EQ(run.status, lookup.status) << lookup.path;
        EXPECT_EQ(run.out, lookup.out) << lookup.path;
    }

    const std::string damaged = m_dir.Write("damaged.dat", "\1\0\0\0\5\0\0\0").string();
    const test::ProcessResult bad = DataTool({"trie", "list", damaged});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("damaged"), std::string::npos) << bad.err;
    // A missing argument gives 2, which keeps a wrong call apart from the 1 of a lookup that finds
    // nothing.
    EXPECT_EQ(DataTool({"trie", "list"}).status, 2);
}

} // namespace
