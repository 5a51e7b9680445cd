// The .reg-format settings store: what it reads from damaged files, how it
// writes, its three kinds of answer, and where its file lives.
#include "platform/SettingsStore.h"

#include "platform/RegText.h"
#include "platform/Trace.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

namespace {

using platform::SettingsKey;
using platform::SettingsResult;
using platform::SettingsStore;
using platform::SettingsType;

// Tests the settings store from file text to typed values and back. A store is opened on a path,
// keys are opened or created from it, and values set through a key go to the file at once unless
// the store is kept in memory. The tests therefore compare whole files byte for byte as well as
// values read through the API, and often open a second store on the same path to prove that the
// text can be read again. Read turns either value type into text, so one comparison covers key,
// type and contents.
constexpr const char* kKey = "SOFTWARE\\Maker\\Game";

// A null value removes the variable, which differs from setting it to empty text. The last
// argument of setenv makes it replace a value already there.
void SetEnvironment(const std::string& name, const char* value) {
    value != nullptr ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
}

// Puts the named variables back as they were when it goes.
class EnvironmentRestorer {
public:
    explicit EnvironmentRestorer(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // The text is copied because the pointer from getenv may stop being valid once the
            // environment changes. An empty optional records that the variable was not set, so the
            // destructor can remove it again.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentRestorer() {
        for (const auto& [name, value] : m_saved) {
            SetEnvironment(name, value ? value->c_str() : nullptr);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// The value as text: "dword:<hex>" or the string, or nothing when missing.
std::optional<std::string> Read(SettingsStore& store, const char* key, const char* name) {
    SettingsKey opened;
    SettingsType type = SettingsType::Dword;
    uint32_t size = 0;
    if (store.OpenKey(key, opened) != SettingsResult::Ok ||
        opened.QueryValue(name, type, size) != SettingsResult::Ok) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    uint32_t copied = 0;
    EXPECT_EQ(opened.ReadValue(name, bytes, copied), SettingsResult::Ok);
    EXPECT_EQ(copied, size);
    if (type == SettingsType::String) {
        // The size of a string counts its closing zero byte, so an empty string has size 1 and
        // comes back as "" and not as nullopt.
        return bytes.substr(0, size - 1);
    }
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended and
    // filling the higher bytes with ones.
    const auto byte = [&](int i) { return uint32_t(static_cast<unsigned char>(bytes[i])); };
    char text[16];
    // The lowest byte comes first: 2B 00 00 00 gives "dword:2b". Since %x prints no leading zeros,
    // expected texts leave them out too.
    std::snprintf(text, sizeof text, "dword:%x",
                  byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
    return text;
}

TEST(SettingsStore, DamagedFileKeepsEveryGoodLineAndIgnoresTheRest) {
    test::TempDir dir;
    // Line ends are mixed on purpose, CR LF and bare LF, and the last line has none. The first
    // value stands before both the header and any key, so it belongs nowhere.
    const auto path = dir.Write("settings.reg", "\"Orphan\"=dword:00000001\n"
                                                "REGEDIT4\r\n"
                                                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Game]\r\n"
                                                "\"Good\"=dword:0000002A\r\n"
                                                "  \"Spaced\" = \"a \\\"b\\\" \\\\c\"  \n"
                                                "\"TooLong\"=dword:000000001\n"
                                                "\"NotHex\"=dword:xyz\n"
                                                "\"Unterminated\"=\"abc\n"
                                                "\"BadEscape\"=\"a\\nb\"\n"
                                                "\"Trailing\"=\"a\" junk\n"
                                                "\"NoEquals\" \"x\"\n"
                                                "\"Hex\"=hex:01,02\n"
                                                "\x01\xff\xfe garbage\n"
                                                "\"good\"=dword:2b\n"
                                                "[HKEY_CURRENT_USER\\Elsewhere]\n"
                                                "\"Foreign\"=dword:00000005\n"
                                                "[HKEY_LOCAL_MACHINE\\software\\maker\\game\\Sub]\n"
                                                "\"Last\"=\"\"");
    SettingsStore store(path);
    EXPECT_EQ(Read(store, kKey, "Good"), "dword:2b"); // the later line wins, names in any case
    EXPECT_EQ(Read(store, kKey, "Spaced"), "a \"b\" \\c");
    // Each name breaks one rule: TooLong has nine hex digits, BadEscape uses \n where only an
    // escaped quote or backslash is shown to be accepted, Trailing has text after its closing
    // quote, and Hex has a type the store does not hold. None of them may spoil the lines around
    // it.
    for (const char* bad : {"Orphan", "TooLong", "NotHex", "Unterminated", "BadEscape", "Trailing",
                            "NoEquals", "Hex"}) {
        EXPECT_EQ(Read(store, kKey, bad), std::nullopt) << bad;
    }
    // Keys under HKEY_CURRENT_USER are not reachable through the store, whose key names are taken
    // below HKEY_LOCAL_MACHINE.
    EXPECT_EQ(Read(store, "Elsewhere", "Foreign"), std::nullopt);
    EXPECT_EQ(Read(store, "SOFTWARE\\Maker\\Game\\SUB", "Last"), "");

    // The next write leaves a clean file with the good values only.
    SettingsKey key;
    ASSERT_EQ(store.CreateKey(kKey, key), SettingsResult::Ok);
    ASSERT_EQ(key.SetDword("Added", 7), SettingsResult::Ok);
    // Values keep their order and first spelling: "good" replaced the number of "Good" but not its
    // name or place. The Sub key likewise keeps its lower-case path, although lookups ignore case,
    // and the added value goes to the end of its own key.
    EXPECT_EQ(test::ReadFileBytes(path), "REGEDIT4\n"
                                         "\n"
                                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Game]\n"
                                         "\"Good\"=dword:0000002b\n"
                                         "\"Spaced\"=\"a \\\"b\\\" \\\\c\"\n"
                                         "\"Added\"=dword:00000007\n"
                                         "\n"
                                         "[HKEY_LOCAL_MACHINE\\software\\maker\\game\\Sub]\n"
                                         "\"Last\"=\"\"\n");
}

TEST(SettingsStore, DroppedLinesAreNamedInTheTrace) {
    test::TempDir dir;
    const auto path = dir.Write("settings.reg", "REGEDIT4\n"
                                                "; a comment\n"
                                                "\n"
                                                "\"Orphan\"=dword:00000001\n"
                                                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Game]\n"
                                                "\"NotHex\"=dword:xyz\n"
                                                "\"Good\"=dword:00000001\n");
    // The capture has to exist before the store, so that whatever is traced while the file is
    // loaded lands in it.
    const platform::TraceCapture trace;
    SettingsStore store(path);
    const std::string file = path.string();
    EXPECT_EQ(trace.Lines(),
              (std::vector<std::string>{
                  "Settings " + file +
                      " line 4 is outside the game's keys, dropped: "
                      "\"Orphan\"=dword:00000001",
                  "Settings " + file + " line 6 does not parse, dropped: \"NotHex\"=dword:xyz"}));
}

// What Windows' registry editor exports today: UTF-16 with a byte-order
// mark and CR LF line ends under its 5.00 header.
std::string Utf16(std::string_view text) {
    std::string out = "\xFF\xFE";
    // Following each byte with a zero is correct UTF-16LE for ASCII only; text beyond ASCII has to
    // be spelled out as bytes by the test. The mark is added once per call, so header and body
    // must go through in a single call.
    for (const char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(SettingsStore, TheUnicodeFormOfCurrentWindowsKeepsItsValuesAndItsForm) {
    test::TempDir dir;
    const std::string body = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Game]\r\n"
                             "\"Number\"=dword:00000032\r\n"
                             "\"Text\"=\"C:\\\\Games\"\r\n";
    const auto path =
        dir.Write("settings.reg", Utf16("Windows Registry Editor Version 5.00\r\n\r\n" + body));
    SettingsStore store(path);
    EXPECT_EQ(store.Form(), platform::RegTextForm::Unicode5);
    EXPECT_EQ(Read(store, kKey, "Number"), "dword:32");
    EXPECT_EQ(Read(store, kKey, "Text"), "C:\\Games");

    SettingsKey key;
    ASSERT_EQ(store.CreateKey(kKey, key), SettingsResult::Ok);
    // The API takes and returns UTF-8, whichever form the file has.
    ASSERT_EQ(key.SetString("Name", "K\xC3\xBCrbis \xF0\x9F\x8E\xA1"), SettingsResult::Ok);
    const std::string written = test::ReadFileBytes(path);
    // "K\u00fcrbis \U0001F3A1" as UTF-16LE, the wheel as a surrogate pair.
    const std::string name =
        std::string("\"\0N\0a\0m\0e\0\"\0=\0\"\0K\0\xFC\0r\0b\0i\0s\0 \0", 30) +
        std::string("\x3C\xD8\xA1\xDF\"\0\r\0\n\0", 10);
    // The value is appended in the encoding the file already had, with CR LF ends and no second
    // byte-order mark. For the wheel, 0x1F3A1 - 0x10000 = 0xF3A1 splits into 0x3C and 0x3A1,
    // giving D83C DFA1, stored as 3C D8 A1 DF.
    EXPECT_EQ(written, Utf16("Windows Registry Editor Version 5.00\r\n\r\n" + body) + name);
    // A second store has only the file to go by, so this shows that the bytes carry the whole
    // value.
    SettingsStore again(path);
    EXPECT_EQ(Read(again, kKey, "Name"), "K\xC3\xBCrbis \xF0\x9F\x8E\xA1");
    EXPECT_EQ(again.Text(), store.Text());
}

TEST(RegText, EachFormReadsAsUtf8AndWritesBackInItsForm) {
    using platform::RegTextForm;
    const std::string header5 = "Windows Registry Editor Version 5.00";
    // A REGEDIT4 text passes through byte for byte, so its lone E9 is not converted. Under the
    // 5.00 header the same byte is taken as Latin-1 and becomes C3 A9. A surrogate without its
    // partner turns into "?", and the characters around it survive.
    const struct {
        const char* name;
        std::string bytes;
        RegTextForm form;
        std::string text;
    } cases[] = {
        {"REGEDIT4 as it is", "REGEDIT4\n\"a\"=\"\xE9\"\n", RegTextForm::Regedit4,
         "REGEDIT4\n\"a\"=\"\xE9\"\n"},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0W\0i", 6), RegTextForm::Unicode5, "Wi"},
        {"an unpaired surrogate", std::string("\xFF\xFEx\0\x00\xD8y\0", 8), RegTextForm::Unicode5,
         "x?y"},
        {"the 5.00 header in 8-bit text, Latin-1 beyond ASCII", header5 + "\n\xE9",
         RegTextForm::Unicode5, header5 + "\n\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::RegText read = platform::DecodeRegText(c.bytes);
        EXPECT_EQ(read.form, c.form);
        EXPECT_EQ(read.text, c.text);
        // What is written reads back as the same text.
        const platform::RegText again =
            platform::DecodeRegText(platform::EncodeRegText(read.form, read.text));
        // Form and text are compared, not the bytes: a surrogate already replaced by "?" cannot
        // come back.
        EXPECT_EQ(again.form, c.form);
        EXPECT_EQ(again.text, read.text);
    }
}

TEST(SettingsStore, WritesThroughARenameIntoANewFolderAndReadsItBack) {
    test::TempDir dir;
    // Neither folder of this path exists yet; the store has to make them when it writes.
    const auto path = dir / "config/tykelet/settings.reg";
    {
        SettingsStore store(path);
        SettingsKey key;
        ASSERT_EQ(store.CreateKey(kKey, key), SettingsResult::Ok);
        EXPECT_EQ(key.SetString("Path", "C:\\Games\\\"T\""), SettingsResult::Ok);
        EXPECT_EQ(key.SetDword("Number", 0xDEADBEEF), SettingsResult::Ok);
        // Differs only in case from the name before it, so it replaces that value: 25 is written
        // as 00000019 under the first spelling, "Number".
        EXPECT_EQ(key.SetDword("number", 25), SettingsResult::Ok);
    }
    // Each backslash and each quote in the value gains a backslash of its own, so \" in the value
    // becomes \\\" in the file.
    EXPECT_EQ(test::ReadFileBytes(path), "REGEDIT4\n"
                                         "\n"
                                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Game]\n"
                                         "\"Path\"=\"C:\\\\Games\\\\\\\"T\\\"\"\n"
                                         "\"Number\"=dword:00000019\n");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"settings.reg"}); // no temporary left behind

    SettingsStore again(path);
    EXPECT_EQ(Read(again, kKey, "Path"), "C:\\Games\\\"T\"");
    EXPECT_EQ(Read(again, kKey, "Number"), "dword:19");
}

// A store kept in memory reads its file as any store does, never writes it,
// and its text is the file a store writing through would leave.
TEST(SettingsStore, KeptInMemoryLeavesTheFileAloneAndTellsWhatItWouldWrite) {
    test::TempDir dir;
    const std::string original = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Game]\n"
                                 "\"Kept\"=\"yes\"\n";
    // Both stores receive the same changes, one new value and one replaced. A failed ASSERT leaves
    // only this lambda, so the test goes on to the comparisons below.
    const auto change = [&](SettingsStore& store) {
        SettingsKey key;
        ASSERT_EQ(store.CreateKey(kKey, key), SettingsResult::Ok);
        EXPECT_EQ(key.SetDword("Number", 25), SettingsResult::Ok);
        EXPECT_EQ(key.SetString("Kept", "still"), SettingsResult::Ok);
    };
    const auto path = dir.Write("settings.reg", original);
    SettingsStore kept(path, platform::SettingsWrites::InMemory);
    change(kept);
    EXPECT_EQ(Read(kept, kKey, "Kept"), "still");
    EXPECT_EQ(test::ReadFileBytes(path), original);

    // The file still holds the original here, so this store starts from the same text as the
    // first. Were the file changed earlier, equal results would prove nothing.
    SettingsStore written(path);
    change(written);
    EXPECT_EQ(test::ReadFileBytes(path), kept.Text());
    EXPECT_EQ(written.Text(), kept.Text());
}

TEST(SettingsStore, AnswersTellMissingKeyMissingValueAndFailure) {
    test::TempDir dir;
    SettingsKey key;
    SettingsType type = SettingsType::Dword;
    uint32_t size = 0;

    SettingsStore missing(dir / "none.reg");
    // A file that does not exist counts as an empty store: the key is not found, which is a
    // different answer from a failure to read.
    EXPECT_EQ(missing.OpenKey(kKey, key), SettingsResult::NotFound);

    // A key exists as soon as a key below it does.
    SettingsStore parent(
        dir.Write("sub.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker\\Game\\Sub]\n"));
    ASSERT_EQ(parent.OpenKey(kKey, key), SettingsResult::Ok);
    EXPECT_EQ(key.QueryValue("Absent", type, size), SettingsResult::NotFound);
    // "Gam" is the beginning of "Game" as text but not a whole part of the path, so it must not
    // match.
    EXPECT_EQ(parent.OpenKey("SOFTWARE\\Maker\\Gam", key), SettingsResult::NotFound);

    // A path that cannot be read is never written over either.
    std::filesystem::create_directories(dir / "folder.reg");
    SettingsStore unreadable(dir / "folder.reg");
    // A folder stands where the file should be. Answering Failed to CreateKey as well keeps a
    // store that could not load from later replacing contents it never saw.
    EXPECT_EQ(unreadable.OpenKey(kKey, key), SettingsResult::Failed);
    EXPECT_EQ(unreadable.CreateKey(kKey, key), SettingsResult::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.reg"));

    // A write that cannot land answers so; the next one tries again.
    dir.Write("blocked", "a file where the folder should be");
    SettingsStore blocked(dir / "blocked/settings.reg");
    // Creating a key succeeds even though its file cannot be written; the trouble is reported by
    // the first value set.
    ASSERT_EQ(blocked.CreateKey(kKey, key), SettingsResult::Ok);
    EXPECT_EQ(key.SetDword("Value", 1), SettingsResult::Failed);
    std::filesystem::remove(dir / "blocked");
    // The same key object is used again, so one failed write must not leave the key or its store
    // unusable.
    EXPECT_EQ(key.SetDword("Value", 1), SettingsResult::Ok);

    // A key that no store has opened has nowhere to write to.
    EXPECT_EQ(SettingsKey().SetDword("Unopened", 1), SettingsResult::Failed);
}

TEST(SettingsStore, FileLivesInTheOverrideOrTheUsersConfigFolder) {
    // Null means the variable is not set at all. The expected path is the override if there is
    // one, then the XDG folder, then .config below HOME; a relative XDG folder is passed over.
    struct Case {
        const char* settings;
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/mine.reg", "/xdg", "/tmp/mine.reg"},
        {nullptr, "/xdg", "/xdg/tykelet/settings.reg"},
        {"", "relative", "/home/kid/.config/tykelet/settings.reg"},
        {nullptr, nullptr, "/home/kid/.config/tykelet/settings.reg"},
    };
    // Built before the first change, so it saves the real values, and puts them back at the end of
    // the test even when an expectation fails.
    const EnvironmentRestorer restore({"TYKELET_SETTINGS", "XDG_CONFIG_HOME", "HOME"});
    for (const Case& test : cases) {
        SetEnvironment("TYKELET_SETTINGS", test.settings);
        SetEnvironment("XDG_CONFIG_HOME", test.xdg);
        SetEnvironment("HOME", "/home/kid");
        EXPECT_EQ(platform::SettingsFilePath(), test.expected);
    }
}

} // namespace
