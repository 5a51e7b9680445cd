// CDataFile and CMappedFile over the install folder: the file operations the
// readers and the saved game use.
#include "core/DataFile.h"

#include "support/DataLocationFixture.h"
#include "support/Process.h"

#include <string>

namespace {

using test::DataLocation;

// Reads up to size bytes from the current position. Getting fewer is no failure: the string is cut
// to what arrived, and is empty at the end of the file.
std::string ReadRest(CDataFile& file, uint32_t size) {
    std::string bytes(size, '\0');
    uint32_t got = 0;
    EXPECT_TRUE(file.ReadFile(bytes.data(), size, &got));
    bytes.resize(got);
    return bytes;
}

TEST_F(DataLocation, DataFileWritesReadsAndSeeks) {
    SetUpWithoutTrie();
    CDataFile file;
    // Without an open file each operation reports failure by its own value, Close included.
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(file.GetFileSize(), kInvalidFileSize);
    EXPECT_EQ(file.SetFilePointer(0), kInvalidSetFilePointer);
    EXPECT_FALSE(file.ReadFile(nullptr, 0));
    EXPECT_FALSE(file.WriteFile("x", 1));

    ASSERT_TRUE(file.Open("Save.Dat", FileAccess::Write, FileCreation::CreateAlways));
    EXPECT_TRUE(file.WriteFile("hello world", 11));
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Close());

    // The same file under another case, as the game's paths would name it.
    ASSERT_TRUE(file.Open("SAVE.DAT"));
    EXPECT_EQ(file.GetFileSize(), 11u);
    EXPECT_EQ(file.SetFilePointer(6), 6u);
    // From position 6 of 11, a request for 100 bytes yields the remaining 5; the next one succeeds
    // with none.
    EXPECT_EQ(ReadRest(file, 100), "world");
    EXPECT_EQ(ReadRest(file, 100), "");
    // Five back from the end of 11 bytes is position 6.
    EXPECT_EQ(file.SetFilePointer(-5, SeekOrigin::End), 6u);
    char bytes[6];
    // Only 5 bytes are left from position 6, so an exact read of 6 fails.
    EXPECT_FALSE(file.ReadExactly(bytes, 6));
    // The failed read still used up those 5 bytes and left the position at 11, which is why going
    // back 11 arrives at 0.
    EXPECT_EQ(file.SetFilePointer(-11, SeekOrigin::Current), 0u);
    EXPECT_TRUE(file.ReadExactly(bytes, 5));
    EXPECT_EQ(std::string(bytes, 5), "hello");
    // A position before the start of the file is refused.
    EXPECT_EQ(file.SetFilePointer(-1, SeekOrigin::Begin), kInvalidSetFilePointer);

    // The object still has the file open for reading here; Open may be called on it without a
    // Close first.
    ASSERT_TRUE(file.Open("save.dat", FileAccess::Write, FileCreation::CreateAlways));
    file.Close();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Install()), {}), 1)
        << "one file, whatever case it was named in";
}

// Each disposition is tried with and without a file containing "old". What is left afterwards
// tells keeping, emptying, creating and refusing apart: CreateNew on an existing file fails and
// leaves "old" untouched.
TEST_F(DataLocation, CreationDispositions) {
    SetUpWithoutTrie();
    const struct {
        FileCreation creation;
        bool existed;
        bool opens;
        std::optional<std::string> after; // contents afterwards, nothing when absent
    } cases[] = {
        {FileCreation::OpenExisting, true, true, "old"},
        {FileCreation::OpenExisting, false, false, std::nullopt},
        {FileCreation::CreateAlways, true, true, ""},
        {FileCreation::CreateAlways, false, true, ""},
        {FileCreation::CreateNew, true, false, "old"},
        {FileCreation::CreateNew, false, true, ""},
        {FileCreation::OpenAlways, true, true, "old"},
        {FileCreation::OpenAlways, false, true, ""},
        {FileCreation::TruncateExisting, true, true, ""},
        {FileCreation::TruncateExisting, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto path = Install() / "file.bin";
        // Clears away what the previous case left, so that existed alone decides the starting
        // point.
        std::filesystem::remove(path);
        if (c.existed) {
            m_root.Write("install/file.bin", "old");
        }
        CDataFile file;
        EXPECT_EQ(file.Open("file.bin", FileAccess::Write, c.creation), c.opens)
            << int(c.creation) << " existed " << c.existed;
        // Closed before the contents are read back; after a refused Open this has nothing to
        // close.
        file.Close();
        const std::optional<std::string> after =
            std::filesystem::exists(path) ? std::optional(test::ReadFileBytes(path)) : std::nullopt;
        EXPECT_EQ(after, c.after) << int(c.creation) << " existed " << c.existed;
    }
}

TEST_F(DataLocation, MappedFileViewsTheWholeFile) {
    SetUpWithoutTrie();
    // The length is given because the literal contains a zero byte, at which a plain conversion
    // from the literal would stop.
    m_root.Write("install/data/anim.gas", std::string("GAS2\0\1\2\3", 8));
    m_root.Write("install/data/empty.gas", "");
    CMappedFile mapped;
    mapped.MapForReading("Data/Anim.GAS");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.Data()), mapped.Size()),
              std::string("GAS2\0\1\2\3", 8));
    // Unmapping ends both the view and the open file, and the object can then map another one.
    mapped.Unmap();
    EXPECT_TRUE(mapped.View().empty());
    EXPECT_FALSE(mapped.IsOpen());

    // An empty file is no error: it maps to an empty view, whereas a missing one is fatal.
    mapped.MapForReading("data/empty.gas");
    EXPECT_TRUE(mapped.View().empty());

    const test::FatalResult fatal =
        test::CatchFatal([&] { mapped.MapForReading("data/none.gas"); });
    EXPECT_TRUE(fatal.raised);
    // The message repeats the path as the caller wrote it, not the resolved one.
    EXPECT_EQ(fatal.text, "Unable to open file for mapping\ndata/none.gas\n");
}

// Only regular files are data: a pipe at a data file's name would block the
// open or the read for ever, a device or a folder read as nothing useful.
TEST_F(DataLocation, PipesDevicesAndFoldersAreNoDataFiles) {
    SetUpWithoutTrie();
    ASSERT_TRUE(test::MakeFifo(Install() / "pipe.gas"));
    std::filesystem::create_directories(Install() / "folder.gas");
    // The first two names are looked up in the install folder, while /dev/zero is absolute and
    // reaches a device outside it.
    for (const char* path : {"pipe.gas", "folder.gas", "/dev/zero"}) {
        SCOPED_TRACE(path);
        CDataFile file;
        EXPECT_FALSE(file.Open(path));
        // The three ways of reading must agree: Open and ReadDataFile answer with a failure, and
        // mapping ends in the fatal message.
        EXPECT_FALSE(ReadDataFile(path));
        CMappedFile mapped;
        const test::FatalResult fatal = test::CatchFatal([&] { mapped.MapForReading(path); });
        EXPECT_EQ(fatal.text, "Unable to open file for mapping\n" + std::string(path) + "\n");
    }
    // Nor can one be written over.
    CDataFile file;
    // OpenAlways would accept either an existing file or none, so the refusal comes from the pipe
    // itself.
    EXPECT_FALSE(file.Open("pipe.gas", FileAccess::Write, FileCreation::OpenAlways));
}

} // namespace
