// Case-insensitive lookup of game paths on a file system whose names
// distinguish case.
#include "platform/HostPath.h"

#include "platform/File.h"
#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Checks that a game path finds the file actually on disk when letter case, separators or a drive
// prefix differ, and that the answer keeps up with changes. Each test builds a temporary folder,
// asks FindHostPath and compares the returned text exactly, so spelling counts as well as
// existence. The later tests change the disk between two lookups of the same folder, which makes
// the order of write, lookup and time change the substance of the test.
TEST(HostPath, FindsEachComponentWithoutRegardToCase) {
    test::TempDir dir;
    dir.Write("data/gfx/x.png", "");
    dir.Write("data/Readme.txt", "");
    dir.Write("data/README.TXT", "");
    const std::string root = dir.Path().string();
    std::string backslashed = root;
    // With the root's slashes turned round and "C:" in front, the third row has the shape of a
    // Windows path and must still lead to the same file.
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    const struct {
        std::string path;
        std::string real;
    } cases[] = {
        {root + "/DATA\\gfx/X.PNG", root + "/data/gfx/x.png"},
        {root + "//data\\\\GFX//x.png", root + "/data/gfx/x.png"},
        {"C:" + backslashed + "\\Data\\Gfx\\X.png", root + "/data/gfx/x.png"},
        {root + "/data/README.TXT", root + "/data/README.TXT"}, // an exact match wins
        {root + "/data/Readme.txt", root + "/data/Readme.txt"},
        {root + "/data/readme.TXT", root + "/data/README.TXT"}, // else the first in byte order
        {root + "/Data/New/File.Txt", root + "/data/New/File.Txt"},
        {root + "/data/gfx/x.png/more", root + "/data/gfx/x.png/more"},
    };
    // In byte order 'E' (0x45) comes before 'e' (0x65), so readme.TXT gives README.TXT. Parts that
    // are not found keep the caller's spelling: /Data/New/File.Txt corrects only "data".
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FindHostPath(c.path), c.real) << c.path;
    }
}

TEST(HostPath, RelativePathsFollowTheCurrentFolder) {
    test::TempDir first;
    test::TempDir second;
    first.Write("Data/a.png", "");
    second.Write("data/A.PNG", "");
    const test::CurrentFolder inFirst(first.Path());
    EXPECT_EQ(platform::FindHostPath("data\\A.png"), "Data/a.png");
    std::filesystem::current_path(second.Path());
    // The relative text is unchanged but the folder beneath it is not, so a listing remembered
    // under the relative name alone would still answer Data/a.png.
    EXPECT_EQ(platform::FindHostPath("data\\A.png"), "data/A.PNG");
}

TEST(HostPath, SeesFilesMadeAfterItsFolderWasListed) {
    test::TempDir dir;
    dir.Write("data/old.png", "");
    const std::string data = (dir / "data").string();
    // This lookup comes before new.png exists, so that data is already known when the file
    // appears. A miss returns the name as asked.
    EXPECT_EQ(platform::FindHostPath(data + "/New.PNG"), data + "/New.PNG");
    dir.Write("data/new.png", "");
    EXPECT_EQ(platform::FindHostPath(data + "/New.PNG"), data + "/new.png");
    std::filesystem::remove(dir / "data/new.png");
    dir.Write("data/NEW.png", "");
    EXPECT_EQ(platform::FindHostPath(data + "/New.PNG"), data + "/NEW.png");
}

// A folder whose time is long past has its listing trusted without a status
// call on every lookup; what it then misses must still come to light.
TEST(HostPath, SettledFoldersStillShowChanges) {
    test::TempDir dir;
    dir.Write("data/old.png", "");
    const std::filesystem::path data = dir / "data";
    const auto settle = [&data] {
        std::filesystem::last_write_time(data, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::hours(1));
    };
    settle();
    const std::string folder = data.string();
    EXPECT_EQ(platform::FindHostPath(folder + "/OLD.PNG"), folder + "/old.png");
    dir.Write("data/new.png", "");
    EXPECT_EQ(platform::FindHostPath(folder + "/NEW.png"), folder + "/new.png");

    // Writing new.png renewed the folder's time, so it is set back again before the next lookup.
    settle();
    EXPECT_EQ(platform::FindHostPath(folder + "/Old.png"), folder + "/old.png");
    std::filesystem::rename(data / "old.png", data / "OLD.png");
    // Setting the time back hides the trace the rename left on the folder, while the last answer,
    // old.png, no longer names a file. The open must succeed all the same, and the lookup after it
    // must give the new spelling.
    settle();
    EXPECT_TRUE(platform::File::Open(folder + "/Old.png", platform::FileAccess::Read,
                                     platform::FileCreation::OpenExisting)
                    .IsOpen());
    EXPECT_EQ(platform::FindHostPath(folder + "/Old.png"), folder + "/OLD.png");
}

} // namespace
