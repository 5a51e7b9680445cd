#include "platform/Presenter.h"

#include "platform/SdlEvents.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// The newest frame, written by the presenting thread, read by the main one.
struct PendingFrame {
    std::mutex mutex;
    std::vector<uint16_t> pixels = std::vector<uint16_t>(kFrameWidth * kFrameHeight);
    PixelLayout layout = PixelLayout::Rgb565;
    bool held = false; // pixels hold a whole frame handed over
    bool fresh = false;
};

PendingFrame s_pending;
std::atomic<bool> s_eventQueued{false};

using RefreshClock = std::chrono::steady_clock;
constexpr auto kRefreshInterval = std::chrono::milliseconds(1000 / 60);
RefreshClock::time_point s_lastShown{}; // main thread

// The deferred frame's event, from SDL's timer thread.
Uint32 OfferAgain(Uint32, void*) {
    if (!detail::PushUserEvent(detail::UserCode::FrameReady)) {
        s_eventQueued.store(false);
    }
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
    if (!s_renderer) {
        SDL_Window* window = detail::MainWindow();
        s_renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (!s_renderer) {
            return false;
        }
    }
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

void CopyArea(const uint16_t* pixels, int pitchBytes, const Rect& area) {
    const Rect clipped{std::max(area.left, 0), std::max(area.top, 0),
                       std::min(area.right, kFrameWidth), std::min(area.bottom, kFrameHeight)};
    if (clipped.IsEmpty()) {
        return;
    }
    const size_t rowBytes = size_t(clipped.Width()) * sizeof(uint16_t);
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        std::memcpy(&s_pending.pixels[size_t(y) * kFrameWidth + size_t(clipped.left)],
                    reinterpret_cast<const uint8_t*>(pixels) + ptrdiff_t(y) * pitchBytes +
                        ptrdiff_t(clipped.left) * ptrdiff_t(sizeof(uint16_t)),
                    rowBytes);
    }
}

void OfferFrame() {
    if (!s_eventQueued.exchange(true)) {
        if (!detail::PushUserEvent(detail::UserCode::FrameReady)) {
            s_eventQueued.store(false);
        }
    }
}

} // namespace

void PresentFrame(const uint16_t* pixels, int pitchBytes, PixelLayout layout) {
    const Rect whole{0, 0, kFrameWidth, kFrameHeight};
    PresentFrame(pixels, pitchBytes, layout, std::span(&whole, 1));
}

void PresentFrame(const uint16_t* pixels, int pitchBytes, PixelLayout layout,
                  std::span<const Rect> changed) {
    {
        std::lock_guard lock(s_pending.mutex);
        if (s_pending.held && s_pending.layout == layout) {
            for (const Rect& area : changed) {
                CopyArea(pixels, pitchBytes, area);
            }
        } else {
            CopyArea(pixels, pitchBytes, {0, 0, kFrameWidth, kFrameHeight});
        }
        s_pending.layout = layout;
        s_pending.held = true;
        s_pending.fresh = true;
    }
    OfferFrame();
}

FrameRect FitFrame(int outputWidth, int outputHeight, int frameWidth, int frameHeight) {
    const int scale = std::min(outputWidth / frameWidth, outputHeight / frameHeight);
    int width = frameWidth * scale;
    int height = frameHeight * scale;
    if (scale < 1) {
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
        if (SDL_AddTimer(Uint32(ms), OfferAgain, nullptr) != 0) {
            return;
        }
    }
    ShowLatestFrame();
}

void ShowLatestFrame() {
    s_lastShown = RefreshClock::now();
    s_eventQueued.store(false);
    {
        std::lock_guard lock(s_pending.mutex);
        if (!EnsureTexture(s_pending.layout)) {
            return;
        }
        if (s_pending.fresh) {
            SDL_UpdateTexture(s_texture, nullptr, s_pending.pixels.data(),
                              kFrameWidth * sizeof(uint16_t));
            s_pending.fresh = false;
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
