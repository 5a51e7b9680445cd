// Small operations the activities do on their actors' sprites, each skipped
// when the actor has no sprite: load, decode, fade, show, whether its
// sequence has stopped or it is fading, its frame's box on the screen; and an
// effect played once at full volume.
#pragma once

#include "platform/Rect.h"
#include "stage/BaseActor.h"

#include <memory>

// The creation flags of most activity sprites: shown, "DEFAULT" at the centre.
inline constexpr uint32_t kActivitySpriteFlags = SPRITE_SHOW | SPRITE_DEFAULT;

// Makes the actor when there is none and gives it file's sprite.
void LoadActor(std::unique_ptr<BaseActor>& actor, const char* file,
               uint32_t flags = kActivitySpriteFlags);
// Every frame of the actor's animation decoded.
void DecodeAll(BaseActor& actor);
// Faded in or out with the activities' step.
void FadeActor(BaseActor& actor, bool in);
void ShowActor(BaseActor& actor, bool shown);
// Not playing (or without a sprite).
bool ActorStopped(const BaseActor& actor);
bool ActorFading(const BaseActor& actor);
// The current frame's rectangle at the actor's position; empty at the
// position without a frame.
platform::Rect ActorFrameBox(const BaseActor& actor);
void PlayEffect(const char* sound);
