#include "SpriteFade.h"

#include "GSI/DisplayLink.h"

namespace test {

void FadeOutTo(GSI_CSprite& sprite, uint8_t level) {
    constexpr int32_t kPeriodMs = 10;
    const uint32_t start = GSI_FrameTime();
    sprite.FadeOut(255 - level, kPeriodMs);
    GSI_SetFrameTime(start + kPeriodMs + 1);
    sprite.UpdateFade();
    GSI_SetFrameTime(start);
}

} // namespace test
