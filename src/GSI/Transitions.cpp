/*
 * Runs one screen transition at a time: a cross-fade between the back surface and another picture,
 * or a fade of the back surface to black. Starting one fills s_state and, unless the back surface
 * is already in system memory, swaps it for a copy there; each GSI_PresentTransition then moves
 * the weight one step and blends into dest. Reaching the end weight does not clear the running
 * flag: a cross-fade holds until GSI_StopCrossFade or GSI_DropTransitions, a fade to black until
 * GSI_DropTransitions.
 */
#include "GSI/Transitions.h"

#include "GSI/FullRedraw.h"
#include "GSI/PixelFormat.h"
#include "GSI/TransitionBlend.h"
#include "GSI/dd/DisplayState.h"

#include <algorithm>

using platform::Rect;
using platform::Surface;

namespace {

constexpr double kEndWeight = 256.0;
// The effective weight moves in steps of 8; 256 stays 256.
constexpr uint32_t kWeightMask = 504;

enum class Direction : uint8_t { Rising = 0, Falling = 1 };

struct TransitionState {
    bool crossFadeRunning = false;
    bool fadeToBlackRunning = false;
    Direction direction = Direction::Rising;
    // From 0 to 256: the share of the other picture in a cross-fade, of the back surface in a fade
    // to black.
    double weight = 0.0;
    double step = 0.0;
    Rect rect;
    // Borrowed: it must outlive the cross-fade, since presents read its pixels.
    Surface* other = nullptr;
    void (*callback)() = nullptr;
    GSI_SurfacePtr savedBack;
    // kSubstituted only while savedBack holds the real back surface, so a back surface that was in
    // system memory from the start is not swapped back.
    int32_t substitution = 0;
};

TransitionState s_state;

constexpr int32_t kSubstituted = 2;

bool AtEnd(const TransitionState& state) {
    return state.direction == Direction::Rising ? state.weight >= kEndWeight : state.weight <= 0.0;
}

// Answers whether this step reached the end weight.
bool StepWeight(TransitionState& state) {
    if (state.direction == Direction::Rising) {
        // Clamping lands exactly on the end, which AtEnd relies on: steps of 100 give 100, 200,
        // 256.
        state.weight = std::min(state.weight + state.step, kEndWeight);
    } else {
        state.weight = std::max(state.weight - state.step, 0.0);
    }
    return AtEnd(state);
}

uint32_t EffectiveWeight(double weight) {
    // Drops the fraction and the low three bits, so 100.7 becomes 96.
    return uint32_t(weight) & kWeightMask;
}

bool Start(Direction direction, double step, Surface* other, const Rect* rect, bool toBlack) {
    if (s_state.crossFadeRunning || s_state.fadeToBlackRunning) {
        return false;
    }
    s_state.direction = direction;
    s_state.weight = direction == Direction::Rising ? 0.0 : kEndWeight;
    s_state.step = step;
    s_state.other = other;
    s_state.rect = rect ? *rect : g_GSIDisplay.screen;
    (toBlack ? s_state.fadeToBlackRunning : s_state.crossFadeRunning) = true;
    GSI_BeginSystemBackSurface();
    return true;
}

// The effect's rectangle, kept inside every surface it touches.
Rect BlendArea(std::initializer_list<const Surface*> surfaces) {
    Rect area = s_state.rect;
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    // Cutting can leave nothing, so the callers test IsEmpty before they take a row address.
    for (const Surface* surface : surfaces) {
        area.right = std::min(area.right, surface->Width());
        area.bottom = std::min(area.bottom, surface->Height());
    }
    return area;
}

void BlendCrossFade(Surface& dest, Surface& back, Surface& other) {
    const Rect area = BlendArea({&dest, &back, &other});
    GSI_CLockedSurface backLock(back, GSI_LockKind::Surface);
    GSI_CLockedSurface otherLock(other, GSI_LockKind::Surface);
    GSI_CLockedSurface destLock(dest, GSI_LockKind::Surface);
    if (area.IsEmpty() || !backLock.Ok() || !otherLock.Ok() || !destLock.Ok()) {
        return;
    }
    const auto at = [&](const GSI_CLockedSurface& lock) { return lock.Row(area.top) + area.left; };
    GSI_CrossFadeBlend(g_GSIPixelFormat.format, {at(destLock), destLock.Pitch()},
                       {at(backLock), backLock.Pitch()}, {at(otherLock), otherLock.Pitch()},
                       area.Width(), area.Height(), EffectiveWeight(s_state.weight));
}

void BlendToBlack(Surface& dest, Surface& back) {
    const Rect area = BlendArea({&dest, &back});
    GSI_CLockedSurface backLock(back, GSI_LockKind::Surface);
    GSI_CLockedSurface destLock(dest, GSI_LockKind::Surface);
    if (area.IsEmpty() || !backLock.Ok() || !destLock.Ok()) {
        return;
    }
    GSI_FadeToBlackBlend(g_GSIPixelFormat.format,
                         {destLock.Row(area.top) + area.left, destLock.Pitch()},
                         {backLock.Row(area.top) + area.left, backLock.Pitch()}, area.Width(),
                         area.Height(), EffectiveWeight(s_state.weight));
}

} // namespace

bool GSI_CrossFadeIn(double step, Surface* other, const Rect* rect) {
    return Start(Direction::Rising, step, other, rect, false);
}

bool GSI_CrossFadeOut(double step, Surface* other, const Rect* rect) {
    return Start(Direction::Falling, step, other, rect, false);
}

void GSI_SetCrossFadeCallback(void (*callback)()) {
    s_state.callback = callback;
}

bool GSI_IsCrossFadeDone() {
    if (s_state.crossFadeRunning && !AtEnd(s_state)) {
        return false;
    }
    // Set on each call that answers true, also when no cross-fade runs.
    g_GSIFullRedrawCount = GSI_kFullRedrawFrames;
    return true;
}

bool GSI_StopCrossFade() {
    if (!s_state.crossFadeRunning) {
        return false;
    }
    s_state.crossFadeRunning = false;
    GSI_EndSystemBackSurface();
    return true;
}

bool GSI_FadeToBlack(double step, const Rect* rect) {
    return Start(Direction::Falling, step, nullptr, rect, true);
}

bool GSI_IsFadeToBlackDone() {
    return !s_state.fadeToBlackRunning || s_state.weight <= 0.0;
}

void GSI_BeginSystemBackSurface() {
    GSI_CDisplayState& display = g_GSIDisplay;
    if (!display.back || display.backInSystemMemory) {
        return;
    }
    GSI_SurfacePtr substitute =
        GSI_DDCreateSurfaceCaps(display.width, display.height, platform::SurfaceMemory::System);
    s_state.savedBack = std::move(display.back);
    display.back = std::move(substitute);
    GSI_DDBlt(*display.back, nullptr, s_state.savedBack.get(), nullptr, GSI_DDBltOp::Copy);
    s_state.substitution = kSubstituted;
    display.backInSystemMemory = true;
}

void GSI_EndSystemBackSurface() {
    GSI_CDisplayState& display = g_GSIDisplay;
    if (s_state.substitution != kSubstituted) {
        return;
    }
    // Copied before the pointers move, so what was drawn during the effect reaches the real back
    // surface.
    GSI_DDBlt(*s_state.savedBack, nullptr, display.back.get(), nullptr, GSI_DDBltOp::Copy);
    GSI_SurfacePtr substitute = std::move(display.back);
    display.back = std::move(s_state.savedBack);
    GSI_DDReleaseSurface(substitute);
    s_state.substitution = 0;
    display.backInSystemMemory = false;
}

void GSI_DropTransitions() {
    GSI_DDReleaseSurface(s_state.savedBack);
    const auto callback = s_state.callback;
    // Resetting substitution too makes a later GSI_EndSystemBackSurface do nothing, where it would
    // otherwise copy into the surface just released. The callback alone is kept.
    s_state = {};
    s_state.callback = callback;
}

bool GSI_PresentTransition(Surface& dest) {
    Surface* back = g_GSIDisplay.back.get();
    if (back == nullptr) {
        return false;
    }
    if (s_state.fadeToBlackRunning) {
        // Stepping comes before blending, so with a step of 64 the presents show weights 192, 128,
        // 64 and then 0, never the full 256.
        StepWeight(s_state);
        BlendToBlack(dest, *back);
        return true;
    }
    if (!s_state.crossFadeRunning) {
        return false;
    }
    // Lets the callback run once, on the step that arrives at the end, and not on later presents
    // that stay there.
    const bool wasAtEnd = AtEnd(s_state);
    if (StepWeight(s_state) && !wasAtEnd && s_state.callback) {
        // The callback may stop the cross-fade, which can release the surface that back points to,
        // so nothing is blended after it.
        s_state.callback();
        return true;
    }
    if (s_state.other) {
        BlendCrossFade(dest, *back, *s_state.other);
    }
    return true;
}
