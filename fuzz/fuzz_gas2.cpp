// Fuzzes the GAS2 reader: any bytes are loaded as an animation file and its
// frames decoded on a 565 or a 555 display, each refusal of a damaged part
// caught here; then a sprite plays every sequence.
#include "AnimationInput.h"
#include "FuzzSupport.h"
#include "GSI/SpriteManager.h"

#include <cstddef>
#include <cstdint>

namespace {

void PlayEverySequence(GSI_CAnimation& animation) {
    GSI_CSprite sprite(fuzz::AnimationPath(), 0);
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
    static GSI_CSpriteManager sprites;
    const WRef<GSI_CAnimation> animation = fuzz::LoadAnimation(fuzz::Input(data, size));
    if (!animation) {
        return 0;
    }
    fuzz::LoadEveryFrame(*animation);
    animation->ReleaseFrames(0, animation->FrameCount());
    PlayEverySequence(*animation);
    return 0;
}
