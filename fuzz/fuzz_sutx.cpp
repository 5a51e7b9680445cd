// Fuzzes the stream blitters: any bytes are loaded as an animation (see
// AnimationInput.h) and every frame that decodes is drawn onto a screen as the
// render list draws it, through its "SUTX" stream plain and faded (a frame
// without one blended at the fade level), whole and cut at each edge.
#include "AnimationInput.h"
#include "FuzzSupport.h"
#include "GSI/Blitters.h"
#include "GSI/Frame.h"
#include "GSI/FrameDecode.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int32_t kScreenWidth = 96;
constexpr int32_t kScreenHeight = 64;
constexpr std::array<uint8_t, 3> kFadeLevels = {0, 100, 255};

// Where the frame goes: inside, and across the top-left and the bottom-right
// corners.
std::array<platform::Rect, 3> Placements(int32_t width, int32_t height) {
    const auto at = [&](int32_t x, int32_t y) {
        return platform::Rect{x, y, x + width, y + height};
    };
    return {at(3, 2), at(-width / 2, -height / 2),
            at(kScreenWidth - width / 2, kScreenHeight - height / 2)};
}

void Draw(platform::Surface& screen, const CFrame& frame, const GSI_FrameInfo& info) {
    platform::Surface& pixels = *frame.m_surface;
    const bool stream = info.alpha && !frame.m_alphaStream.empty();
    for (platform::Rect destination : Placements(info.width, info.height)) {
        platform::Rect source{0, 0, info.width, info.height};
        const GSI_ClipResult clip = GSI_ClipRects(source, destination, kScreenWidth, kScreenHeight);
        if (clip == GSI_ClipResult::Hidden) {
            continue; // never drawn, as in the render list
        }
        if (stream) {
            GSI_BlitStream(screen, pixels, frame.m_alphaStream, source, destination, clip,
                           frame.m_flags);
        }
        for (const uint8_t level : kFadeLevels) {
            if (stream) {
                GSI_BlitStreamFade(screen, destination, pixels, source, level, frame.m_flags,
                                   frame.m_alphaStream, clip);
            } else {
                GSI_BlendConstant(screen, destination, pixels, source, level);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const WRef<GSI_CAnimation> animation = fuzz::LoadAnimation(fuzz::Input(data, size));
    if (!animation) {
        return 0;
    }
    fuzz::LoadEveryFrame(*animation);
    const GSI_SurfacePtr screen = GSI_DDCreateSurface(kScreenWidth, kScreenHeight);
    for (uint16_t index = 0; index < animation->FrameCount(); ++index) {
        if (const CFrame* frame = animation->Frame(index); frame != nullptr) {
            Draw(*screen, *frame, animation->FrameInfo(index));
        }
    }
    animation->ReleaseFrames(0, animation->FrameCount());
    return 0;
}
