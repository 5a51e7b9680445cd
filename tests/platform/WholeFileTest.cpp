// Whole-file reads and atomic writes: the backup of the previous contents,
// no temporary file left behind, a failed write that keeps the old file, and
// reads that tell a missing file from an unreadable one.
#include "platform/WholeFile.h"

#include "support/TestSupport.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using platform::PreviousContents;
using platform::ReadStatus;

// Checks whole-file writing and reading against a real temporary folder. Writes are judged by the
// file's contents, by its backup, and by a sorted list of the names in the folder, which would
// expose a temporary file left behind. The failure cases put a folder or a file where the write
// needs something else, and reads are checked by both status and buffer.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with a list.
    std::ranges::sort(names);
    return names;
}

TEST(WholeFile, EachWriteKeepsThePreviousContentsAsTheBackupAndNoTemporaryFile) {
    const test::TempDir folder;
    const fs::path file = folder / "deep/er/save.dat";
    // The folders deep/er do not exist yet and are made by the write. With no earlier contents
    // there is nothing to back up, so no .bak appears.
    ASSERT_TRUE(platform::WriteFileAtomically(file, "one", PreviousContents::KeepAsBackup));
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"save.dat"});
    for (const std::string next : {"two", "three"}) {
        // Taken before the write, since afterwards only the backup can hold it: "one" while
        // writing "two", then "two" while writing "three".
        const std::string before = test::ReadFileBytes(file);
        ASSERT_TRUE(platform::WriteFileAtomically(file, next, PreviousContents::KeepAsBackup));
        EXPECT_EQ(test::ReadFileBytes(file), next);
        EXPECT_EQ(test::ReadFileBytes(platform::BackupPathOf(file)), before);
    }
    EXPECT_EQ(Names(file.parent_path()), (std::vector<std::string>{"save.dat", "save.dat.bak"}));

    // Without the third argument the old contents "three" are not kept, and the backup from the
    // write before stays "two".
    ASSERT_TRUE(platform::WriteFileAtomically(file, "four"));
    EXPECT_EQ(test::ReadFileBytes(platform::BackupPathOf(file)), "two") << "dropped, not kept";
}

TEST(WholeFile, AWriteThatFailsLeavesTheFileAsItWas) {
    const test::TempDir folder;
    const fs::path file = folder.Write("save.dat", "old");
    // The backup's place is taken by a folder, so the old contents cannot go there.
    fs::create_directories(folder / "save.dat.bak/full");
    // The backup's folder is not empty, so a rename cannot replace it. The write must then give up
    // before it touches the file.
    EXPECT_FALSE(platform::WriteFileAtomically(file, "new", PreviousContents::KeepAsBackup));
    EXPECT_EQ(test::ReadFileBytes(file), "old");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"save.dat", "save.dat.bak"}));
    // The parent here is a regular file, so no folder can be made for the new one.
    EXPECT_FALSE(platform::WriteFileAtomically(folder / "save.dat/below", "new"));
}

TEST(WholeFile, ReadsTellMissingFromUnreadableAndStopAtTheLimit) {
    const test::TempDir folder;
    std::string bytes = "stale";
    EXPECT_EQ(platform::ReadWholeFile(folder / "none", bytes), ReadStatus::Missing);
    // The buffer is emptied even when there is no file, so a caller cannot mistake earlier bytes
    // for its contents.
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(platform::ReadWholeFile(folder.Path(), bytes), ReadStatus::Failed);
    const fs::path file = folder.Write("big", std::string(10000, 'x'));
    // Reaching the limit is not a failure: the first 5001 of 10000 bytes are returned with Ok, so
    // the status does not show that the file goes on.
    EXPECT_EQ(platform::ReadWholeFile(file, bytes, 5001), ReadStatus::Ok);
    EXPECT_EQ(bytes.size(), 5001u);
    EXPECT_EQ(platform::ReadWholeFile(file, bytes), ReadStatus::Ok);
    EXPECT_EQ(bytes.size(), 10000u);
}

} // namespace
