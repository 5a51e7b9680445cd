// Puts a sprite part-way through a fade-out, at a known level, by stepping
// the frame time the fades run on.
#pragma once

#include "GSI/Sprite.h"

#include <cstdint>

namespace test {

// One fade-out step from 255 down to level (below 255).
void FadeOutTo(GSI_CSprite& sprite, uint8_t level);

} // namespace test
