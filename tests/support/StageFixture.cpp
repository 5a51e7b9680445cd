/*
 * Builds the world the stage tests run in. The suite switches to the virtual clock and starts the
 * sound once; each test then gets generated animations, click maps, a backdrop and waves in its
 * own install folder, followed by a sprite manager and a fake host. Time moves only when a test
 * calls Tick or Advance, which makes animation and sound timing repeatable.
 */
#include "support/StageFixture.h"

#include "GSI/dd/DisplayState.h"
#include "Gas2Writer.h"
#include "core/DataPath.h"
#include "platform/Clock.h"
#include "sound/SoundSystem.h"
#include "support/PngFixture.h"

#include <algorithm>
#include <string>

namespace test {

namespace {

// An animation whose sequences play once, each step its own 2 by 2 frame.
std::string Animation(std::initializer_list<std::pair<const char*, uint16_t>> sequences) {
    Gas2Writer writer;
    const std::array<uint16_t, 4> pixels{0x1234, 0x1234, 0x1234, 0x1234};
    // Counts on across the sequences: the figure's 7 and 4 steps use frames 0 to 6 and 7 to 10.
    uint16_t frame = 0;
    for (const auto& [name, steps] : sequences) {
        Gas2Block block;
        for (uint16_t step = 0; step < steps; ++step) {
            Gas2Frame picture;
            picture.format = 8;
            picture.width = 2;
            picture.height = 2;
            picture.pixels = pixels;
            picture.packed = false;
            writer.AddFrame(picture);
            block.frames.push_back(frame++);
        }
        writer.AddSequence(name, std::span<const Gas2Block>(&block, 1));
    }
    const std::vector<uint8_t> bytes = writer.Write();
    return {bytes.begin(), bytes.end()};
}

// A 640 by 480 click map: 35 on the exit sign, 36 on the presenter, elsewhere.
std::string ClickMap(uint8_t elsewhere) {
    PngSpec map(640, 480, 3, 8, std::vector<uint8_t>(640 * 480, elsewhere));
    // The upper bounds are exclusive: the exit covers x 568 to 635 and y 442 to 477, the presenter
    // x 0 to 71 and y 408 to 479. The areas do not overlap, so the order of the tests does not
    // matter.
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            if (x >= 568 && x < 636 && y >= 442 && y < 478) {
                map.rows[size_t(y * 640 + x)] = kMapExitArea;
            } else if (x < 72 && y >= 408) {
                map.rows[size_t(y * 640 + x)] = kMapPresenterArea;
            }
        }
    }
    map.palette.resize(256 * 3);
    // Every index gets its own shade of red; green and blue stay 0.
    for (size_t i = 0; i < 256; ++i) {
        map.palette[i * 3] = uint8_t(i);
    }
    return EncodePng(map);
}

std::string Backdrop() {
    return EncodePng(PngSpec(640, 480, 2, 8, std::vector<uint8_t>(640 * 480 * 3, 0x40)));
}

// A mono 16-bit 22,050 Hz wave of ms milliseconds of quiet.
std::string Wave(uint32_t ms) {
    // Dividing before doubling keeps whole 16-bit samples: 100 ms gives 2,205 samples and 4,410
    // bytes. Beyond about 194 seconds the product would overflow 32 bits.
    const uint32_t bytes = 22050 * ms / 1000 * 2;
    std::string wave;
    const auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            wave.push_back(char(v >> (8 * i)));
        }
    };
    const auto put16 = [&](uint16_t v) {
        wave.push_back(char(v));
        wave.push_back(char(v >> 8));
    };
    wave += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header make 36, plus the samples.
    put32(36 + bytes);
    wave += "WAVEfmt ";
    put32(16);
    // Format 1 is plain PCM, followed by one channel, the sample rate, the bytes per second, the
    // bytes per sample frame and the bits per sample.
    put16(1);
    put16(1);
    put32(22050);
    put32(22050 * 2);
    put16(2);
    put16(16);
    wave += "data";
    put32(bytes);
    wave.append(bytes, '\0');
    return wave;
}

} // namespace

GSI_CSprite* FakeStageHost::DancingPresenter() {
    // Made on first request, when the files and the sprite manager of SetUp exist, and hidden
    // until a stage shows it. Later calls return the same sprite, so a test can hold on to it.
    if (!m_dance) {
        m_dance.Reset(new GSI_CSprite("data/gfx/boardgfx/veladance.gas", 0));
        m_dance->m_visible = false;
    }
    return m_dance.Get();
}

std::vector<int32_t> FakeStageHost::Kinds() const {
    std::vector<int32_t> kinds;
    std::ranges::transform(speech, std::back_inserter(kinds), &HostSpeech::kind);
    return kinds;
}

void StageFixture::SetUpTestSuite() {
    // Comes before InitSound, so that the sound system starts on the virtual clock.
    platform::UseVirtualClock(1000);
    InitSound();
}

void StageFixture::TearDownTestSuite() {
    ShutdownSound();
    platform::UseRealClock();
}

void StageFixture::SetUp() {
    const std::filesystem::path install = m_root / "install";
    const auto write = [&](const std::string& path, const std::string& bytes) {
        m_root.Write("install/" + path, bytes);
    };
    write("data/gfx/boardgfx/actclock.gas", Animation({{"DEFAULT", 60}}));
    // The score's value is its sprite's step, so 51 steps can show 0 to 50.
    write("data/gfx/boardgfx/actscore.gas", Animation({{"DEFAULT", 51}}));
    write("data/gfx/boardgfx/veladance.gas", Animation({{"DEFAULT", kDanceSteps}}));
    write(kStageIconFile, Animation({{"DEFAULT", 1}}));
    write(kStageFigureFile, Animation({{"DEFAULT", kFigureSteps[0]}, {"OTHER", kFigureSteps[1]}}));
    write("data/gfx/hotspot/hsboard.png", ClickMap(0));
    write("data/gfx/hotspot/activity.png", ClickMap(1));
    write(kStageBackdropFile, Backdrop());
    write("SFX/activities/!global/beep.wav", Wave(100));
    write("SFX/activities/!global/lose.wav", Wave(400));
    write("SFX/activities/!global/win_level.wav", Wave(400));
    write("SFX/activities/!global/win_level_3.wav", Wave(600));
    write("SFX/music/test1s.wav", Wave(1000));
    m_current = std::make_unique<CurrentFolder>(install);
    // SetUp writes neither a CD folder nor a trie; these paths only name where they would be.
    SetUpDataLocation((m_root / "cd").c_str(), (install / "trie.dat").c_str());
    m_sprites = std::make_unique<GSI_CSpriteManager>();
    m_host = std::make_unique<FakeStageHost>();
    SetStageHost(m_host.get());
}

void StageFixture::TearDown() {
    // The order matters: the global host pointer is cleared before the host is destroyed, and the
    // host goes before the sprite manager because it owns the dancing sprite.
    StopAllSounds();
    SetStageHost(nullptr);
    m_host.reset();
    m_sprites.reset();
    m_current.reset();
}

void StageFixture::Tick() {
    // The clock moves first, so the frame time, the sprites and the sounds all see the new time.
    Advance(kTickMs);
    // Sprite fades step on the display's frame time.
    g_GSIDisplay.frameTime = timeGetTime();
    // The flag is true on every second tick: false on the first, true on the second. The count
    // starts anew with each test.
    m_sprites->UpdateAll(++m_ticks % 2 == 0);
    UpdateSounds();
}

void StageFixture::Advance(uint32_t ms) {
    platform::AdvanceVirtualClock(ms);
}

} // namespace test
