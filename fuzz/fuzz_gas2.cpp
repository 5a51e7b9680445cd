// Fuzzes the GAS2 reader: any bytes are loaded as an animation file and its
// frames decoded on a 565 or a 555 display, each refusal of a damaged part
// caught here; then a sprite plays every sequence.
#include "GSI/AnimationManager.h"
#include "GSI/FrameSound.h"
#include "GSI/PixelFormat.h"
#include "GSI/SpriteManager.h"
#include "shell/FatalError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

struct Damaged {};

[[noreturn]] void ThrowDamaged(const char*) {
    throw Damaged{};
}

// The reader opens files by path, so each input goes through one scratch
// file. Its folder sits beside the program, away from the busy temporary
// folder whose every change makes the case-insensitive lookup list it again.
class ScratchFolder {
public:
    ScratchFolder()
        : m_folder(std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                   ("fuzz-gas2-" + std::to_string(std::random_device{}()))),
          m_file((m_folder / "fuzz.gas").string()) {
        std::filesystem::create_directories(m_folder);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const std::string& File() const { return m_file; }

private:
    std::filesystem::path m_folder;
    std::string m_file;
};

const std::string& ScratchFile() {
    static const ScratchFolder folder;
    return folder.File();
}

template <typename Body>
bool Survives(Body body) {
    try {
        body();
        return true;
    } catch (const Damaged&) {
        return false;
    }
}

// One map of the file decodes every frame up to the first damaged one.
void DecodeEveryFrame(GSI_CAnimation& animation) {
    Survives([&] { animation.LoadFrames(0, animation.FrameCount()); });
    animation.ReleaseFrames(0, animation.FrameCount());
}

void PlayEverySequence(GSI_CAnimation& animation) {
    GSI_CSprite sprite(ScratchFile(), 0);
    for (uint16_t sequence = 0; sequence < animation.SequenceCount(); ++sequence) {
        sprite.SetSequence(sequence);
        sprite.m_visible = true;
        sprite.Play();
        for (int tick = 0; tick < 8; ++tick) {
            sprite.Update();
            sprite.StepFrame(tick % 3 - 1);
        }
        animation.AreFramesLoaded(sequence, 0, 65535);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFatalErrorHook(ThrowDamaged);
    GSI_SetFrameSoundHook([](std::string_view) {});
    static GSI_CSpriteManager sprites;
    {
        std::ofstream file(ScratchFile(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    WRef<GSI_CAnimation> animation;
    if (!Survives([&] { animation = g_GSIAnimManager.Get(ScratchFile(), true); }) ||
        !animation->IsLoaded()) {
        return 0;
    }
    // The display format is the input's: 565 for even lengths, 555 for odd.
    static const GSI_PixelFormat kFormats[] = {
        GSI_DetectPixelFormat(GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb565)),
        GSI_DetectPixelFormat(GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb555))};
    g_GSIPixelFormat = kFormats[size % 2];
    DecodeEveryFrame(*animation);
    PlayEverySequence(*animation);
    return 0;
}
