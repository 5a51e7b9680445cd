// The game started on a data set with one damaged file: it either stops at
// once with a critical error naming the file (status 1), or goes on as if
// the file were missing, with a trace line naming it.
#include "GameHome.h"
#include "core/TrieFormat.h"
#include "platform/ChildProcess.h"
#include "support/Process.h"
#include "support/TestSupport.h"
#include "support/TrieFixture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRunTimeoutMs = 120000;

// A 54-byte bitmap header declaring 30000 by 30000 pixels and holding none.
std::string HugeBitmapHeader() {
    std::string bytes(54, '\0');
    const auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + size_t(i)] = char(value >> (8 * i));
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, 54);
    put(10, 54);
    put(14, 40);
    put(18, 30000);
    put(22, 30000);
    put(26, 1 | 24 << 16); // one plane, 24 bits
    return bytes;
}

// A GAS2 file of one frame record and 4000 sequences, each showing it 65535
// times: 92 KB that expand to half a gigabyte of steps.
std::string StepBomb() {
    constexpr uint16_t kSequences = 4000;
    constexpr size_t kRecord = 11 + 2 + 2 * 5;
    std::string bytes(48 + 4 + kSequences * kRecord, '\0');
    const auto put16 = [&](size_t at, uint32_t value) {
        bytes[at] = char(value);
        bytes[at + 1] = char(value >> 8);
    };
    const auto put32 = [&](size_t at, uint32_t value) {
        put16(at, value & 0xFFFF);
        put16(at + 2, value >> 16);
    };
    bytes.replace(0, 4, "GAS2");
    put32(4, 48);
    put16(8, kSequences);
    put16(20, 1);
    put32(24, uint32_t(bytes.size())); // frame data and sound table at the end
    put32(36, uint32_t(bytes.size()));
    for (size_t i = 0; i < kSequences; ++i) {
        const size_t at = 52 + i * kRecord;
        bytes.replace(at, 1, "S");
        put16(at + 11, 5);
        const uint16_t script[] = {254, 1, 65535, 0, 0};
        for (size_t w = 0; w < 5; ++w) {
            put16(at + 13 + 2 * w, script[w]);
        }
    }
    return bytes;
}

struct DamageCase {
    const char* name;
    const char* file; // below the install folder
    std::function<void(const fs::path&)> damage;
    int status;
    std::vector<std::string> said; // in the output for status 1, in the trace otherwise
};

class DamagedDataRun : public GameHomeTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        GameHomeTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (!fs::exists(TYKELET_DATA_DIR "/install/trie.dat")) {
            GTEST_SKIP() << "no installed data set in " TYKELET_DATA_DIR;
        }
        // The install folder as a copy; without its trie the films and
        // speech of the CD must be found there too.
        fs::copy(TYKELET_DATA_DIR "/install", Install(), fs::copy_options::recursive);
        for (const char* folder : {"fmv", "VOX"}) {
            fs::create_directory_symlink(fs::path(TYKELET_DATA_DIR "/cd") / folder,
                                         Install() / folder);
        }
        m_home.Write("settings.reg", "REGEDIT4\n\n"
                                     "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel Interactive\\Tollbury "
                                     "Tykelet\\1.00.000]\n"
                                     "\"Install Path\"=\"" +
                                         Install().string() + "\"\n\"CD Path\"=\"" +
                                         std::string(TYKELET_DATA_DIR "/cd") + "\"\n");
    }

    fs::path Install() const { return m_home / "install"; }

    platform::ChildResult Run() const {
        return RunGame(
            {
                "TYKELET_TRACE=" + (m_home / "trace.txt").string(),
                "TYKELET_VIRTUAL_CLOCK=1",
                "TYKELET_ROBOT=7",
                "TYKELET_ROBOT_PLAYERS=r",
                "TYKELET_SCRIPT=2000:close",
                "TYKELET_GAMELOG",
            },
            kRunTimeoutMs);
    }
};

TEST_P(DamagedDataRun, StopsNamingTheFileOrGoesOnWithATraceLine) {
    const DamageCase& c = GetParam();
    const fs::path file = Install() / c.file;
    fs::remove(file);
    c.damage(file);
    const platform::ChildResult run = Run();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitStatus, c.status) << run.output;
    const std::string said = c.status == 0 ? test::ReadFileBytes(m_home / "trace.txt") : run.output;
    for (const std::string& text : c.said) {
        EXPECT_NE(said.find(text), std::string::npos) << text << "\n" << said;
    }
}

const auto write = [](std::string bytes) {
    return [bytes](const fs::path& path) { std::ofstream(path, std::ios::binary) << bytes; };
};

// The board's mouse pointer with the first frame record's magic broken.
void BreakFirstFrame(const fs::path& path) {
    std::string bytes =
        test::ReadFileBytes(TYKELET_DATA_DIR "/install/data/gfx/boardgfx/mouseptr.gas");
    const auto byte = [&](size_t at) { return uint32_t(uint8_t(bytes[at])); };
    const size_t frames = byte(24) | byte(25) << 8 | byte(26) << 16 | byte(27) << 24;
    bytes[frames] = 'X';
    std::ofstream(path, std::ios::binary) << bytes;
}

// Node 1 is its own child.
const std::string kLoopedTrie = test::TrieBytes({1, 2, 1}, {{1, 0, 1, '*', 0}, {1, 0, 1, 'a', 1}});

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDataRun,
    ::testing::Values(
        DamageCase{
            "TrieOfFFBytes",
            "trie.dat",
            write(std::string(64, '\xFF')),
            1,
            {"Critical Error", "trie file version numbers are incompatible\n", "trie.dat\n"}},
        DamageCase{"TrieAsAPipe",
                   "trie.dat",
                   [](const fs::path& path) { ASSERT_TRUE(test::MakeFifo(path)); },
                   0,
                   {"trie.dat cannot be opened; every data file is taken as installed"}},
        DamageCase{"TrieInALoop",
                   "trie.dat",
                   write(kLoopedTrie),
                   0,
                   {"trie.dat is damaged: its nodes do not form a tree"}},
        DamageCase{"EmptyTrie",
                   "trie.dat",
                   write(""),
                   0,
                   {"trie.dat is damaged: shorter than its header says"}},
        DamageCase{"SplashHeaderAlone",
                   "data/gfx/Localisation/splash.bmp",
                   write(HugeBitmapHeader()),
                   0,
                   {"GSI_ShowSplash( data\\gfx\\localisation\\splash.bmp ) cannot be read"}},
        DamageCase{
            "PointerFrameDamaged",
            "data/gfx/boardgfx/mouseptr.gas",
            BreakFirstFrame,
            1,
            {"Critical Error", "Invalid ID in load header\ndata/gfx/boardgfx/mouseptr.gas\n"}},
        DamageCase{"BoothStepBomb",
                   "data/gfx/boardgfx/booth01.gas",
                   write(StepBomb()),
                   1,
                   {"Critical Error", "booth01.gas", "past its budget of steps"}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
