// Small operations on an activity's actors that every activity repeats:
// loading a file into an actor, decoding all its frames, fading, asking
// whether its sprite has stopped, and its current frame's box on screen.
// Every one is skipped for an actor without a sprite.
#pragma once

#include "stage/BaseActor.h"

#include <memory>

namespace activity {

// Shown, on "DEFAULT" at the centre.
inline constexpr uint32_t kActorFlags = SPRITE_SHOW | SPRITE_DEFAULT;
inline constexpr int32_t kFadeStep = 32;

// Makes the actor when there is none and gives it the file's sprite.
void Load(std::unique_ptr<BaseActor>& actor, const char* file);
void DecodeAll(BaseActor& actor);
void Fade(BaseActor& actor, bool in);
bool Fading(const BaseActor& actor);
// Not playing, or no sprite.
bool Stopped(const BaseActor& actor);
void SetVisible(BaseActor& actor, bool visible);
// Plays an effect once at full volume.
void PlayEffect(const char* sound);

struct FrameBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// The current frame's rectangle at the actor's position; empty at the
// position without a frame.
FrameBox CurrentFrameBox(const BaseActor& actor);

} // namespace activity
