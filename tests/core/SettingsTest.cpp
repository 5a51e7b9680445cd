// Settings: every storage form read and written back through a temporary
// store, failures that keep the defaults, and the game's thirteen settings on
// a first run and the run after it.
#include "core/Settings.h"

#include "support/TestSupport.h"

#include <cstdlib>
#include <string>
#include <variant>

#include <gtest/gtest.h>

namespace {

// The section a setting without a group is kept in; a group adds its name as a further path
// element.
constexpr const char* kSection =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel Interactive\\Tollbury Tykelet\\1.00.000]";

// The caller ends each value line with its own newline.
std::string FileWith(const std::string& lines) {
    return "REGEDIT4\n\n" + std::string(kSection) + "\n" + lines;
}

// One variable of each kind the settings bind, with its default.
using Variable = std::variant<int32_t, bool, std::string>;

struct FormCase {
    const char* name;
    // The kind held here picks the branch in LoadAndSave. The loaded value must be of the same
    // kind, since variants holding different kinds never compare equal.
    Variable initial;    // the variable's default
    const char* stored;  // the value's line in the file, or none
    Variable loaded;     // what the variable holds after loading
    const char* written; // the value's line after saving
};

// Loads a setting named "Value" of the case's kind from store, checks the
// variable, and saves it when the setting goes.
void LoadAndSave(const FormCase& test, platform::SettingsStore& store) {
    // In each branch the variable is declared before the setting. Locals are destroyed in reverse,
    // so the setting goes first and still finds the variable alive when it saves from it.
    if (const auto* number = std::get_if<int32_t>(&test.initial)) {
        int32_t variable = *number;
        CSetting setting(&variable, nullptr, "Value", store);
        EXPECT_EQ(Variable(variable), test.loaded);
    } else if (const auto* flag = std::get_if<bool>(&test.initial)) {
        bool variable = *flag;
        CSetting setting(&variable, nullptr, "Value", store);
        EXPECT_EQ(Variable(variable), test.loaded);
    } else {
        // Room for seven characters and the terminator. The array starts zeroed because copy adds
        // no terminator; the capacity passed on counts all eight bytes, so "ABCDEFGHIJ" loads as
        // "ABCDEFG".
        char variable[8] = {};
        std::get<std::string>(test.initial).copy(variable, sizeof variable - 1);
        CSetting setting(variable, nullptr, "Value", sizeof variable, store);
        EXPECT_EQ(Variable(std::string(variable)), test.loaded);
    }
}

TEST(CSetting, EveryStorageFormLoadsAndIsWrittenBackInItsKindsForm) {
    // Numbers in text skip leading blanks and stop at the first odd character, so " -3x" is -3 and
    // is saved as fffffffd. "many" gives 0 and not the default, and too large a number ends at
    // INT32_MAX. For a boolean the text "0" is false, but "no" and even empty text are true. A
    // DWORD read as a string gives its bytes as characters: 0x31 is "1".
    const FormCase cases[] = {
        {"integer as DWORD", 25, "dword:00000032", 50, "dword:00000032"},
        {"integer as text", 25, "\"50\"", 50, "dword:00000032"},
        {"negative text", 25, "\" -3x\"", -3, "dword:fffffffd"},
        {"text that is no number", 25, "\"many\"", 0, "dword:00000000"},
        {"overlong number text", 25, "\"99999999999999999999999999999999999999999\"", INT32_MAX,
         "dword:7fffffff"},
        {"integer missing", 22216, nullptr, 22216, "dword:000056c8"},
        {"boolean text 0", true, "\"0\"", false, "dword:00000000"},
        {"boolean text no", false, "\"no\"", true, "dword:00000001"},
        {"boolean empty text", false, "\"\"", true, "dword:00000001"},
        {"boolean DWORD 7", false, "dword:00000007", true, "dword:00000001"},
        {"boolean DWORD 0", true, "dword:00000000", false, "dword:00000000"},
        {"boolean missing", true, nullptr, true, "dword:00000001"},
        {"string", "USEng", "\"De\\\\\\\"x\"", "De\\\"x", "\"De\\\\\\\"x\""},
        {"string cut to capacity", "USEng", "\"ABCDEFGHIJ\"", "ABCDEFG", "\"ABCDEFG\""},
        {"string stored as DWORD", "USEng", "dword:00000031", "1", "\"1\""},
        {"string missing", "USEng", nullptr, "USEng", "\"USEng\""},
    };
    for (const FormCase& test : cases) {
        SCOPED_TRACE(test.name);
        test::TempDir dir;
        const auto path = dir / "settings.reg";
        // Without a stored line no file is written at all, so the store begins on a missing file
        // and saving has to create it.
        if (test.stored != nullptr) {
            dir.Write("settings.reg", FileWith("\"Value\"=" + std::string(test.stored) + "\n"));
        }
        {
            // The block ends both setting and store before the file is read back.
            platform::SettingsStore store(path);
            LoadAndSave(test, store);
        }
        // Compares whole files, so the heading and section line are checked along with the value.
        EXPECT_EQ(test::ReadFileBytes(path),
                  FileWith("\"Value\"=" + std::string(test.written) + "\n"));
    }
}

TEST(CSetting, LoadSaveCycleKeepsGroupsAndOtherValues) {
    test::TempDir dir;
    const auto path =
        dir.Write("settings.reg", FileWith("\"Other\"=\"kept\"\n\"Game Frequency\"=\"40\"\n"));
    int32_t frequency = 25;
    bool windowed = false;
    {
        platform::SettingsStore store(path);
        // Read from the text "40" and written back as a DWORD, 0x28, in its old place behind
        // "Other", which no setting binds.
        CSetting loadFrequency(&frequency, nullptr, "Game Frequency", store);
        CSetting loadWindowed(&windowed, "DirectDraw", "Run in a Window", store);
        EXPECT_EQ(frequency, 40);
        // Changed after loading: what is saved is the variable's value when the setting goes, not
        // the one it loaded.
        windowed = true;
    }
    EXPECT_EQ(test::ReadFileBytes(path),
              FileWith("\"Other\"=\"kept\"\n\"Game Frequency\"=dword:00000028\n") +
                  "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel Interactive\\Tollbury "
                  "Tykelet\\1.00.000\\DirectDraw]\n\"Run in a Window\"=dword:00000001\n");
}

TEST(CSetting, UnreadableStoreKeepsTheDefaultAndTouchesNothing) {
    test::TempDir dir;
    // A folder stands where the file should be, so the store can neither read it nor write it.
    std::filesystem::create_directories(dir / "settings.reg");
    int32_t frequency = 25;
    {
        platform::SettingsStore store(dir / "settings.reg");
        CSetting setting(&frequency, nullptr, "Game Frequency", store);
    }
    EXPECT_EQ(frequency, 25);
    // Saving must not have replaced the folder with a file.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.reg"));
}

// The arguments are inserted just as they come after the equals sign, so a caller can pass quoted
// text as well as a DWORD.
std::string GameSettingsFile(const std::string& frequency, const std::string& threads,
                             const std::string& window) {
    // Left without its closing bracket so that the group names can be added.
    const std::string base =
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel Interactive\\Tollbury Tykelet\\1.00.000";
    return "REGEDIT4\n\n" + base + "]\n" +
           "\"Language\"=\"USEnglish\"\n"
           "\"Install Path\"=\"" TYKELET_DEFAULT_INSTALL_PATH "\"\n"
           "\"CD Path\"=\"" TYKELET_DEFAULT_CD_PATH "\"\n"
           "\"Thread Enable\"=" +
           threads +
           "\n"
           "\"Timer Enable\"=dword:00000000\n"
           "\"Game Frequency\"=" +
           frequency +
           "\n"
           "\"Render on Game Thread\"=dword:00000001\n"
           "\n" +
           base +
           "\\DirectDraw]\n"
           "\"bDetectFlip\"=dword:00000000\n"
           "\"Dirty Rectangles\"=dword:00000001\n"
           "\"Choose DirectDraw Driver\"=dword:00000000\n"
           "\"Run in a Window\"=" +
           window +
           "\n"
           "\n" +
           base +
           "\\Mouse]\n"
           "\"Mouse at Constant Rate\"=dword:00000000\n"
           "\n" +
           base +
           "\\Sound]\n"
           "\"Preferred Format\"=dword:000056c8\n";
}

// The game's own settings load before main, so each run is a fresh copy of
// this program started on a temporary settings file.
TEST(GameSettings, FirstRunWritesEveryDefaultAndTheNextRunReadsOtherForms) {
    test::TempDir dir;
    const auto path = dir / "tykelet/settings.reg";
    // Set before the first child starts, because children inherit the environment.
    ASSERT_EQ(setenv("TYKELET_SETTINGS", path.c_str(), 1), 0);
    // This style starts the program anew, so its globals are built again. The "fast" style only
    // forks, and the child would go on with settings loaded long before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    // std::exit runs the destructors of static objects, and with them the settings' saving.
    EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::ReadFileBytes(path),
              GameSettingsFile("dword:00000019", "dword:00000001", "dword:00000000"));

    // All three values are in forms the game does not write itself: "50" as text, "no" as text,
    // which counts as true, and a DWORD of 7.
    dir.Write("tykelet/settings.reg", GameSettingsFile("\"50\"", "\"no\"", "dword:00000007"));
    // The child's variables cannot be seen from here, so it reports through its exit code: 0 only
    // if all three loaded as expected.
    EXPECT_EXIT(std::exit(g_GameFrequency == 50 && g_ThreadEnable && g_RunInWindow ? 0 : 1),
                testing::ExitedWithCode(0), "");
    // The same values now stand in the written form: 50 as 0x32 and both booleans as 1.
    EXPECT_EQ(test::ReadFileBytes(path),
              GameSettingsFile("dword:00000032", "dword:00000001", "dword:00000001"));

    // SaveAllSettings writes a file that is gone since the start again.
    EXPECT_EXIT(
        {
            std::filesystem::remove(path);
            SaveAllSettings();
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    // std::_Exit runs no static destructors, so the saving at exit that served the two earlier
    // runs plays no part in this one.
    EXPECT_EQ(test::ReadFileBytes(path),
              GameSettingsFile("dword:00000032", "dword:00000001", "dword:00000001"));
}

} // namespace
