/*
 * Passes frames from presenting threads to the main thread without copying them on the presenting
 * side. PresentFrame records where the pixels lie and queues one event at most; OfferLatestFrame
 * shows the frame or puts it off by a timer to keep kRefreshInterval; ShowLatestFrame uploads the
 * pixels under s_front.mutex and draws them. The renderer and texture are created on first use and
 * live until ShutdownPresenter.
 */
#include "platform/Presenter.h"

#include "platform/SdlEvents.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {

namespace {

// The presenting side's front buffer, read by the main thread.
struct FrontBuffer {
    std::mutex mutex;
    const uint16_t* pixels = nullptr;
    int pitchBytes = 0;
    PixelLayout layout = PixelLayout::Rgb565;
    bool fresh = false; // not yet uploaded
};

FrontBuffer s_front;
// True from the queuing of a FrameReady event until ShowLatestFrame runs, including the time a
// timer holds it back.
std::atomic<bool> s_eventQueued{false};

using RefreshClock = std::chrono::steady_clock;
// Integer division makes this 16 ms.
constexpr auto kRefreshInterval = std::chrono::milliseconds(1000 / 60);
RefreshClock::time_point s_lastShown{}; // main thread

// The deferred frame's event, from SDL's timer thread.
Uint32 OfferAgain(Uint32, void*) {
    if (!detail::PushUserEvent(detail::UserCode::FrameReady)) {
        // Without an event on its way the flag must fall, or no later PresentFrame would queue
        // one.
        s_eventQueued.store(false);
    }
    // Zero keeps SDL from repeating the timer.
    return 0;
}

// Main thread only.
SDL_Renderer* s_renderer = nullptr;
SDL_Texture* s_texture = nullptr;
PixelLayout s_textureLayout = PixelLayout::Rgb565;

Uint32 SdlFormat(PixelLayout layout) {
    return layout == PixelLayout::Rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
}

bool EnsureTexture(PixelLayout layout) {
    if (!detail::PrepareRenderer()) {
        return false;
    }
    // A texture's pixel format is fixed when it is created, so a change of layout needs a new one.
    if (s_texture && s_textureLayout != layout) {
        SDL_DestroyTexture(s_texture);
        s_texture = nullptr;
    }
    if (!s_texture) {
        s_texture = SDL_CreateTexture(s_renderer, SdlFormat(layout), SDL_TEXTUREACCESS_STREAMING,
                                      kFrameWidth, kFrameHeight);
        s_textureLayout = layout;
    }
    return s_texture != nullptr;
}

} // namespace

FrontBufferLock::FrontBufferLock() : m_lock(s_front.mutex) {}

void PresentFrame(const FrontBufferLock&, const uint16_t* pixels, int pitchBytes,
                  PixelLayout layout) {
    s_front.pixels = pixels;
    s_front.pitchBytes = pitchBytes;
    s_front.layout = layout;
    s_front.fresh = true;
    // exchange answers the old value, so of three frames presented before one is shown only the
    // first queues an event, and the last is what gets uploaded.
    if (!s_eventQueued.exchange(true)) {
        if (!detail::PushUserEvent(detail::UserCode::FrameReady)) {
            s_eventQueued.store(false);
        }
    }
}

void WithdrawFrame(const FrontBufferLock&) {
    // An event may still be queued; without pixels ShowLatestFrame skips the upload and draws the
    // texture as it stands.
    s_front.pixels = nullptr;
    s_front.fresh = false;
}

FrameRect FitFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight) {
    // The smaller quotient fits both ways: 1920 by 1080 gives min(3, 2) = 2, so 640 by 480 becomes
    // 1280 by 960 at (320, 60).
    const int scale = std::min(outputWidth / frameWidth, outputHeight / frameHeight);
    int width = frameWidth * scale;
    int height = frameHeight * scale;
    if (scale < 1) {
        // Cross-multiplied to compare the shapes without rounding, in 64 bits against overflow.
        // For 500 by 480, 240000 <= 307200, so the width binds and the height is 500 * 480 / 640 =
        // 375.
        const bool widthBound =
            int64_t(outputWidth) * frameHeight <= int64_t(outputHeight) * frameWidth;
        width = widthBound ? outputWidth : int(int64_t(outputHeight) * frameWidth / frameHeight);
        height = widthBound ? int(int64_t(outputWidth) * frameHeight / frameWidth) : outputHeight;
    }
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

namespace detail {

void OfferLatestFrame() {
    const auto wait = kRefreshInterval - (RefreshClock::now() - s_lastShown);
    if (wait > RefreshClock::duration::zero()) {
        // The event stays counted as queued: the timer sends it again.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
        // The wait is rounded up, since a timer firing early would only find time left and defer
        // again. If no timer can be had, the frame is shown at once rather than lost.
        if (SDL_AddTimer(Uint32(ms), OfferAgain, nullptr) != 0) {
            return;
        }
    }
    ShowLatestFrame();
}

bool PrepareRenderer() {
    if (!s_renderer) {
        SDL_Window* window = MainWindow();
        s_renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    }
    return s_renderer != nullptr;
}

void ShowLatestFrame() {
    s_lastShown = RefreshClock::now();
    // Cleared before the front buffer is read: a frame presented from now on queues its own event.
    // Cleared afterwards, one arriving in between would find the flag set and stay unshown.
    s_eventQueued.store(false);
    {
        // Held for the upload but not for the drawing, so presenting threads do not wait for
        // SDL_RenderPresent.
        std::lock_guard lock(s_front.mutex);
        if (!EnsureTexture(s_front.layout)) {
            return;
        }
        if (s_front.fresh && s_front.pixels != nullptr) {
            SDL_UpdateTexture(s_texture, nullptr, s_front.pixels, s_front.pitchBytes);
            s_front.fresh = false;
        }
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(s_renderer, &width, &height);
    const FrameRect fit = FitFrame(width, height, kFrameWidth, kFrameHeight);
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    SDL_SetRenderDrawColor(s_renderer, 0, 0, 0, 255);
    SDL_RenderClear(s_renderer);
    SDL_RenderCopy(s_renderer, s_texture, nullptr, &target);
    SDL_RenderPresent(s_renderer);
}

void ShutdownPresenter() {
    // The texture goes first, because destroying the renderer frees its textures too. The cleared
    // pointers make a second call harmless and let PrepareRenderer start afresh.
    if (s_texture) {
        SDL_DestroyTexture(s_texture);
        s_texture = nullptr;
    }
    if (s_renderer) {
        SDL_DestroyRenderer(s_renderer);
        s_renderer = nullptr;
    }
}

} // namespace detail

} // namespace platform
