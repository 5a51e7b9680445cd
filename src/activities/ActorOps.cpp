/*
 * Load creates an actor or reuses the one it is given. The other actor helpers ask for the sprite
 * on every call and keep nothing in between. A missing sprite reads as stopped, not fading and
 * zero in size, so code that waits for an actor is not held up.
 */
#include "activities/ActorOps.h"

#include "sound/SoundSystem.h"

namespace activity {

void Load(std::unique_ptr<BaseActor>& actor, const char* file) {
    if (!actor) {
        actor = std::make_unique<BaseActor>();
    }
    actor->SetAnimation(file, kActorFlags);
}

void DecodeAll(BaseActor& actor) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        // The range runs from frame 0 to the frame count, so it covers the whole animation.
        sprite->Animation()->LoadFrames(0, sprite->Animation()->FrameCount());
    }
}

void Fade(BaseActor& actor, bool in) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        in ? sprite->FadeIn(kFadeStep, 0) : sprite->FadeOut(kFadeStep, 0);
    }
}

bool Fading(const BaseActor& actor) {
    const GSI_CSprite* sprite = actor.Sprite();
    return sprite != nullptr && sprite->FadeMode() != GSI_FadeMode::None;
}

bool Stopped(const BaseActor& actor) {
    const GSI_CSprite* sprite = actor.Sprite();
    return sprite == nullptr || !sprite->IsPlaying();
}

void SetVisible(BaseActor& actor, bool visible) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        sprite->m_visible = visible;
    }
}

void PlayEffect(const char* sound) {
    PlaySound(sound, false, 1.0f);
}

FrameBox CurrentFrameBox(const BaseActor& actor) {
    const GSI_CSprite* sprite = actor.Sprite();
    if (sprite == nullptr || sprite->m_frame == kGas2NoFrame) {
        return {actor.m_x, actor.m_y, actor.m_x, actor.m_y};
    }
    const GSI_FrameInfo& info = sprite->Animation()->FrameInfo(uint16_t(sprite->m_frame));
    // Both offset pairs add to the position: x 320 with offsets -20 and 5 and width 40 gives left
    // 305 and right 345.
    const int left = actor.m_x + info.xOffsetA + info.xOffsetB;
    const int top = actor.m_y + info.yOffsetA + info.yOffsetB;
    return {left, top, left + info.width, top + info.height};
}

} // namespace activity
