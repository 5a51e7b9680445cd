// Fuzzes the GAS2 reader: any bytes are loaded as an animation file and its
// frames decoded on a 565 or a 555 display, each refusal of a damaged part
// caught here; then a sprite plays every sequence.
#include "FuzzSupport.h"
#include "GSI/AnimationManager.h"
#include "GSI/FrameSound.h"
#include "GSI/PixelFormat.h"
#include "GSI/SpriteManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const fuzz::ScratchFile& Scratch() {
    static const fuzz::ScratchFile file(".gas");
    return file;
}

const std::string& ScratchPath() {
    static const std::string path = Scratch().Path().string();
    return path;
}

// One map of the file decodes every frame up to the first damaged one.
void DecodeEveryFrame(GSI_CAnimation& animation) {
    fuzz::RaisesFatal([&] { animation.LoadFrames(0, animation.FrameCount()); });
    animation.ReleaseFrames(0, animation.FrameCount());
}

void PlayEverySequence(GSI_CAnimation& animation) {
    GSI_CSprite sprite(ScratchPath(), 0);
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
    GSI_SetFrameSoundHook([](std::string_view) {});
    static GSI_CSpriteManager sprites;
    Scratch().Write(fuzz::Input(data, size));
    WRef<GSI_CAnimation> animation;
    if (fuzz::RaisesFatal([&] { animation = g_GSIAnimManager.Get(ScratchPath(), true); }) ||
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
