// Resolving data paths to the install folder or the CD folder, and reading
// the files found there.
#include "core/DataFile.h"
#include "support/DataLocationFixture.h"

#include <optional>

namespace {

using test::DataLocation;

// A path listed in the trie stays relative, any other relative path gets the CD folder in front,
// and an absolute one skips the lookup. Slashes become backslashes, but the caller's letter case
// is kept.
TEST_F(DataLocation, ResolvesByTheTrieUnlessAbsolute) {
    SetUpWithTrie({"data\\gfx\\hotspot\\hsboard.png"});
    const std::string cd = Cd().string() + "\\";
    const struct {
        const char* path;
        std::string resolved;
    } cases[] = {
        {"data/gfx/hotspot/hsboard.png", "data\\gfx\\hotspot\\hsboard.png"},
        {"Data/GFX/Hotspot/HsBoard.PNG", "Data\\GFX\\Hotspot\\HsBoard.PNG"},
        {"data\\gfx/other.png", cd + "data\\gfx\\other.png"},
        {"data/gfx", cd + "data\\gfx"},
        {"C:/x/y.png", "C:\\x\\y.png"},
        {"/x/y.png", "\\x\\y.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveDataPath(c.path), c.resolved) << c.path;
    }
}

// The same unlisted path that gets the CD folder with a trie stays relative without one.
TEST_F(DataLocation, WithoutTrieEveryRelativePathIsInstalled) {
    SetUpWithoutTrie();
    EXPECT_EQ(ResolveDataPath("data/gfx/other.png"), "data\\gfx\\other.png");
}

TEST_F(DataLocation, CdFolderEndsInOneSeparator) {
    const struct {
        const char* cdPath;
        const char* resolved;
    } cases[] = {
        {"E:", "E:\\a.png"},
        {"E:\\", "E:\\a.png"},
        {"/media/cd/", "/media/cd/a.png"},
        {"NotSet", "NotSet\\a.png"},
    };
    // The trie lists only b.png, so a.png always goes to the CD folder and shows how the two are
    // joined: "E:" gains a separator, "E:\" keeps the one it has.
    test::WriteTrieOf(m_root, "install/trie.dat", {"b.png"});
    for (const auto& c : cases) {
        SetUpDataLocation(c.cdPath, (Install() / "trie.dat").c_str());
        EXPECT_EQ(ResolveDataPath("a.png"), c.resolved) << c.cdPath;
    }
}

TEST_F(DataLocation, ResultsOfTheFullBufferSizeAreRefused) {
    SetUpWithTrie({"listed"});
    const std::string cd = Cd().string() + "\\";
    // Together with the CD folder this makes kMaxDataPath - 1 characters, the longest result
    // accepted. One more x gives an empty string, and Open then fails.
    const std::string fits(kMaxDataPath - 1 - cd.size(), 'x');
    EXPECT_EQ(ResolveDataPath(fits), cd + fits);
    EXPECT_EQ(ResolveDataPath(fits + "x"), "");
    EXPECT_EQ(ResolveDataPath("C:/" + std::string(kMaxDataPath, 'x')), "");
    CDataFile file;
    EXPECT_FALSE(file.Open(fits + "x"));
}

// The same path exists in both folders with different contents, so the text read tells which
// folder was chosen.
class DataFilesOnDisk : public DataLocation {
protected:
    DataFilesOnDisk() {
        m_root.Write("install/data/gfx/hotspot/hsboard.png", "install");
        m_root.Write("cd/data/gfx/hotspot/hsboard.png", "cd");
        m_root.Write("cd/data/gfx/other.png", "cd only");
    }

    // Turns the bytes into a string and keeps a failed read as nullopt, distinct from an empty
    // file.
    static std::optional<std::string> Read(std::string_view path) {
        const auto bytes = ReadDataFile(path);
        return bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end()))
                     : std::nullopt;
    }
};

// The trie picks the folder and the name is then matched on disk without regard to case. An
// absolute path into the CD folder reads "cd" even though the trie lists that file as installed.
TEST_F(DataFilesOnDisk, OpenFromTheFolderTheTrieChoosesWithoutRegardToCase) {
    SetUpWithTrie({"data\\gfx\\hotspot\\hsboard.png"});
    const struct {
        std::string path;
        std::optional<std::string> content;
    } cases[] = {
        {"data/gfx/hotspot/hsboard.png", "install"},
        {"Data/GFX/Hotspot/HsBoard.PNG", "install"},
        {"data/gfx/other.png", "cd only"},
        {"DATA\\GFX\\OTHER.PNG", "cd only"},
        {Cd().string() + "/DATA/Gfx/Hotspot/HSBOARD.png", "cd"},
        {"data/gfx/missing.png", std::nullopt},
        {"data/gfx", std::nullopt}, // a folder is no file
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.path), c.content) << c.path;
    }
    // The host path carries the spelling found on disk, not the caller's; it is relative for an
    // installed file and begins with the CD folder otherwise.
    EXPECT_EQ(DataFileHostPath("Data/GFX/Hotspot/HsBoard.PNG"), "data/gfx/hotspot/hsboard.png");
    EXPECT_EQ(DataFileHostPath("Data/GFX/Other.PNG"), Cd().string() + "/data/gfx/other.png");
}

TEST_F(DataFilesOnDisk, WithoutTrieFilesOnlyOnTheCdAreNotFound) {
    SetUpWithoutTrie();
    EXPECT_EQ(Read("Data/GFX/Hotspot/HsBoard.PNG"), "install");
    // Without a trie the CD folder is not tried as a fallback, although the file lies there.
    EXPECT_EQ(Read("data/gfx/other.png"), std::nullopt);
}

} // namespace
