/*
 * Wraps common sprite operations so that activity code can call them without checking whether an
 * actor has a sprite yet. Changes are skipped for such an actor, and queries give a neutral
 * answer.
 */
#include "activities/ActivityActors.h"

#include "activities/ActivityStage.h"
#include "sound/SoundSystem.h"

void LoadActor(std::unique_ptr<BaseActor>& actor, const char* file, uint32_t flags) {
    if (!actor) {
        actor = std::make_unique<BaseActor>();
    }
    actor->SetAnimation(file, flags);
}

void DecodeAll(BaseActor& actor) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        sprite->Animation()->LoadFrames(0, sprite->Animation()->FrameCount());
    }
}

void FadeActor(BaseActor& actor, bool in) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        in ? sprite->FadeIn(kHudFadeStep, 0) : sprite->FadeOut(kHudFadeStep, 0);
    }
}

void ShowActor(BaseActor& actor, bool shown) {
    if (GSI_CSprite* sprite = actor.Sprite()) {
        sprite->m_visible = shown;
    }
}

// A missing sprite counts as stopped here and as not fading in ActorFading, so code waiting on
// either does not hang.
bool ActorStopped(const BaseActor& actor) {
    const GSI_CSprite* sprite = actor.Sprite();
    return sprite == nullptr || !sprite->IsPlaying();
}

bool ActorFading(const BaseActor& actor) {
    const GSI_CSprite* sprite = actor.Sprite();
    return sprite != nullptr && sprite->FadeMode() != GSI_FadeMode::None;
}

// Both offset pairs are added to the position. An actor at 100, 50 with offsets 5, 7 and -2, 3 and
// a 20 by 10 frame gives left 103, top 60, right 123, bottom 70.
platform::Rect ActorFrameBox(const BaseActor& actor) {
    const GSI_CSprite* sprite = actor.Sprite();
    if (sprite == nullptr || sprite->m_frame == kGas2NoFrame) {
        return {actor.m_x, actor.m_y, actor.m_x, actor.m_y};
    }
    const GSI_FrameInfo& info = sprite->Animation()->FrameInfo(uint16_t(sprite->m_frame));
    const int32_t left = actor.m_x + info.xOffsetA + info.xOffsetB;
    const int32_t top = actor.m_y + info.yOffsetA + info.yOffsetB;
    return {left, top, left + info.width, top + info.height};
}

void PlayEffect(const char* sound) {
    PlaySound(sound, false, 1.0f);
}
