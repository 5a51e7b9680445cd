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

bool ActorStopped(const BaseActor& actor) {
    const GSI_CSprite* sprite = actor.Sprite();
    return sprite == nullptr || !sprite->IsPlaying();
}

void PlayEffect(const char* sound) {
    PlaySound(sound, false, 1.0f);
}
