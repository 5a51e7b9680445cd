// The checks made before anything is shown: the operating-system gate, the
// language table and the single instance.
#include "platform/ChildProcess.h"
#include "platform/InstanceLock.h"
#include "platform/Sync.h"
#include "shell/Language.h"
#include "shell/OsGate.h"
#include "support/TestSupport.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Tests three decisions taken before the game opens: whether the operating system is accepted,
// which language entry a setting selects, and whether another copy already holds the lock. The
// gate runs from a table whose rows pair a version record with the exact refusal text, or nullptr
// where the system passes. The language cases read the globals that a successful selection sets.
// The lock tests point XDG_RUNTIME_DIR at a temporary folder before the first Acquire, and the
// last one starts the real program as a child.
struct GateCase {
    const char* name;
    OsVersionInfo version;
    const char* refusal; // nullptr: allowed
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const GateCase& param, std::ostream* out) {
    *out << param.name;
}

// The leading true fills the record's first member; the Unreadable row uses a default record
// instead and is let through.
OsVersionInfo Version(uint32_t platformId, uint32_t major, uint32_t minor, uint32_t build,
                      const char* servicePack, const char* productType) {
    return {true, platformId, major, minor, build, servicePack, productType};
}

// Texts are compared whole, so an empty service pack still leaves two spaces before the bracket.
// The NT4Workstation build prints only its low 16 bits: 0x05650565 gives 0x0565, which is 1381.
// Product types match in full but without regard to case, so winnt is refused even at 6.0 while
// ServerNT-ish passes. LanmanNT selects neither Workstation nor Server, and the version decides
// the name: Windows NT at 4.0, Windows 2000 at 5.0.
const GateCase kGateCases[] = {
    {"Windows98", Version(kPlatformWindows, 4, 10, 1998, "", ""), nullptr},
    {"Windows95", Version(kPlatformWindows, 4, 0, 950, "", ""), nullptr},
    {"ThisHost", HostOsVersion(), nullptr},
    {"Unreadable", OsVersionInfo{}, nullptr},
    {"Win32s", Version(kPlatformWin32s, 3, 11, 0, "", ""),
     "You cannot play Tollbury Tykelet on your OS Microsoft Win32sversion 3.11  (Build 0)\n"},
    {"NT4Workstation", Version(kPlatformNT, 4, 0, 0x05650565, "Service Pack 6", "WinNT"),
     "You cannot play Tollbury Tykelet on your OS Microsoft Windows NT Workstationversion 4.0 "
     "Service Pack 6 (Build 1381)\n"},
    {"NT4Unknown", Version(kPlatformNT, 4, 0, 1381, "", "LanmanNT"),
     "You cannot play Tollbury Tykelet on your OS Microsoft Windows NTversion 4.0  (Build 1381)\n"},
    {"Windows2000Server", Version(kPlatformNT, 5, 0, 2195, "", "SERVERNT"),
     "You cannot play Tollbury Tykelet on your OS Microsoft Windows NT Serverversion 5.0  (Build "
     "2195)\n"},
    {"Windows2000", Version(kPlatformNT, 5, 0, 2195, "", "LanmanNT"),
     "You cannot play Tollbury Tykelet on your OS Microsoft Windows 2000version 5.0  (Build "
     "2195)\n"},
    {"Vista", Version(kPlatformNT, 6, 0, 6000, "", "ServerNT-ish"), nullptr},
    {"VistaWorkstation", Version(kPlatformNT, 6, 0, 6000, "", "winnt"),
     "You cannot play Tollbury Tykelet on your OS Microsoft Windows NT Workstationversion 6.0  "
     "(Build 6000)\n"},
};

class OsGate : public testing::TestWithParam<GateCase> {};

TEST_P(OsGate, RefusesExactlyTheOldSystems) {
    const GateCase& gate = GetParam();
    const auto refusal = OsRefusal(gate.version);
    ASSERT_EQ(refusal.has_value(), gate.refusal != nullptr);
    if (refusal) {
        EXPECT_EQ(*refusal, gate.refusal);
    }
    // Created after the OsRefusal call, so the count covers PassOsGate alone.
    test::MessageBoxCapture boxes;
    EXPECT_EQ(PassOsGate(gate.version), gate.refusal == nullptr);
    ASSERT_EQ(boxes.Boxes().size(), gate.refusal ? 1u : 0u);
    if (gate.refusal) {
        EXPECT_EQ(boxes.Boxes()[0].caption, "OS Problem");
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, OsGate, testing::ValuesIn(kGateCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The whole setting must match: a trailing space or the shorter "English" is rejected, as is an
// empty setting.
TEST(Language, LookupIgnoresCaseAndRejectsUnknownNames) {
    const struct {
        const char* setting;
        int index; // -1: rejected
        const char* title;
    } cases[] = {
        {"USEnglish", 0, "Tollbury Tykelet"},
        {"usenglish", 0, "Tollbury Tykelet"},
        {"SWEDISH", 5, "Tollbur Tykelet"},
        {"Norwegian", 7, "Tollbur Tykelet"},
        {"Finnish", 8, "Tollbury Tykelet"},
        {"English", -1, nullptr},
        {"", -1, nullptr},
        {"USEnglish ", -1, nullptr},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.setting);
        // A new capture for each entry keeps one entry's box out of the next one's count.
        test::MessageBoxCapture boxes;
        const bool accepted = SelectLanguage(entry.setting);
        ASSERT_EQ(accepted, entry.index >= 0);
        if (accepted) {
            EXPECT_EQ(g_LanguageIndex, entry.index);
            EXPECT_STREQ(g_Title, entry.title);
            EXPECT_TRUE(boxes.Boxes().empty());
        } else {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, "Language type not recognised");
            EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
        }
    }
}

TEST(SingleInstance, OnlyOneLockAtATimeAndAStaleSocketIsReplaced) {
    test::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    auto first = platform::InstanceLock::Acquire("Tollbury Tyk", nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(platform::InstanceLock::Acquire("Tollbury Tyk", nullptr), nullptr);
    // The lock has to be given up first, so that the file written next stands for one left by a
    // dead process and not for a live holder.
    first.reset();
    runtime.Write("Tollbury Tyk.sock", "left over");
    EXPECT_NE(platform::InstanceLock::Acquire("Tollbury Tyk", nullptr), nullptr);
}

TEST(SingleInstance, SecondStartRaisesTheFirstWindowAndExitsAtOnce) {
    test::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    // Declared before the lock, so it outlives the callback that refers to it.
    platform::AutoResetEvent raised;
    // The child is refused only if it asks for this same name in the same runtime folder.
    const auto first = platform::InstanceLock::Acquire("Tollbury Tyk", [&] { raised.Set(); });
    ASSERT_NE(first, nullptr);

    const auto second =
        platform::RunChild({TYKELET_BINARY_DIR "/bin/Tykelet"},
                           {"XDG_RUNTIME_DIR=" + runtime.Path().string(),
                            "TYKELET_TRACE=" + (runtime / "trace.txt").string(),
                            "TYKELET_SETTINGS=" + (runtime / "settings.reg").string(), "DISPLAY"},
                           20000);
    EXPECT_TRUE(second.exited);
    EXPECT_EQ(second.exitStatus, 0);
    EXPECT_EQ(second.output, "");
    EXPECT_EQ(test::ReadFileBytes(runtime / "trace.txt"), "") << "the second start set up nothing";
    EXPECT_TRUE(raised.Wait(5000));
}

} // namespace
