// Small operations the activities do on their actors' sprites, each skipped
// when the actor has no sprite: load, decode, fade, show, and whether its
// sequence has stopped; and an effect played once at full volume.
#pragma once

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
void PlayEffect(const char* sound);
