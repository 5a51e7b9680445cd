/*
 * Runs one fade step by moving the shared frame time just past the period, updating the sprite,
 * then restoring the time.
 */
#include "SpriteFade.h"

#include "GSI/dd/DisplayState.h"

namespace test {

void FadeOutTo(GSI_CSprite& sprite, uint8_t level) {
    constexpr int32_t kPeriodMs = 10;
    const uint32_t start = g_GSIDisplay.frameTime;
    sprite.FadeOut(255 - level, kPeriodMs);
    g_GSIDisplay.frameTime = start + kPeriodMs + 1;
    sprite.UpdateFade();
    g_GSIDisplay.frameTime = start;
}

} // namespace test
