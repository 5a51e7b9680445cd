// tykelet-data film info FILE: what a film holds, as the game's decoder sees
// it; film play FILE: watch it in a window, with its sound, through the
// game's own film player.
#include "Commands.h"
#include "WindowPump.h"
#include "platform/FilmDecoder.h"
#include "platform/Presenter.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "sound/SoundSystem.h"
#include "video/VideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// The path goes unused, but the parameter must stay so that the signature fits Action::run.
int Info(const std::string&, const platform::FilmInfo& info) {
    std::printf("container: %s\n", info.container.c_str());
    std::printf("video: %s, %d x %d, %d frames at %g fps (%d/%d)\n", info.videoCodec.c_str(),
                info.width, info.height, info.frameCount, info.frameRate.PerSecond(),
                info.frameRate.num, info.frameRate.den);
    if (info.audioCodec.empty()) {
        std::printf("audio: none\n");
    } else {
        std::printf("audio: %s, %d Hz, %d channels\n", info.audioCodec.c_str(), info.audioRate,
                    info.audioChannels);
    }
    return 0;
}

// Centred at its own size when it fits the screen, else over the whole screen.
platform::Rect PlaceOnScreen(const platform::FilmInfo& info) {
    // One side too large is enough to take the whole screen; the film's proportions are not
    // considered.
    if (info.width > platform::kFrameWidth || info.height > platform::kFrameHeight) {
        return {0, 0, platform::kFrameWidth, platform::kFrameHeight};
    }
    // On a frame 640 wide, a film 320 wide gets left 160 and right 480. The right and bottom edges
    // are exclusive.
    const int left = (platform::kFrameWidth - info.width) / 2;
    const int top = (platform::kFrameHeight - info.height) / 2;
    return {left, top, left + info.width, top + info.height};
}

// Shows the film surface in the window. If the surface cannot be locked, this picture is skipped
// and the loop in Play simply carries on.
void Present(platform::Surface& screen) {
    platform::SurfaceLock lock;
    if (screen.Lock(lock) == platform::SurfaceResult::Ok) {
        // Held until the end of the block, so the front buffer stays locked throughout the copy.
        const platform::FrontBufferLock frame;
        platform::PresentFrame(frame, lock.pixels, int(lock.pitch * int32_t(sizeof(uint16_t))),
                               platform::PixelLayout::Rgb565);
        screen.Unlock();
    }
}

// Runs the film to its end or until the window pump says stop. The order matters: video and window
// come first, then sound, then the surface the player draws on, and the player is closed before
// sound and video are shut down.
int Play(const std::string& path, const platform::FilmInfo& info) {
    if (!platform::InitVideo() ||
        !platform::CreateMainWindow(path.c_str(), 100, 100, platform::kFrameWidth,
                                    platform::kFrameHeight)) {
        std::fprintf(stderr, "tykelet-data: no window can be opened\n");
        return 1;
    }
    InitSound();
    const std::unique_ptr<platform::Surface> screen =
        platform::CreateSurface({platform::kFrameWidth, platform::kFrameHeight}).surface;
    CVideoPlayer player;
    // The null test must come first, since the call dereferences screen. Open reports success as
    // 1, so any other answer counts as failure.
    if (!screen || player.Open(path, *screen, PlaceOnScreen(info), kVideoFlagSound) != 1) {
        std::fprintf(stderr, "tykelet-data: %s: the player cannot open it\n", path.c_str());
        return 1;
    }
    player.Play(false);
    int shown = player.CurrentFrame();
    // Both the end of the film and a false answer from PumpWindow leave the loop, and both pass
    // through the same shutdown below.
    while (player.IsPlaying() && PumpWindow()) {
        player.Update();
        // The loop turns far more often than the film changes picture: at 25 frames a second a
        // frame lasts 40 ms, or up to eight turns with the 5 ms sleep. Comparing frame numbers
        // avoids copying the same picture again.
        if (player.CurrentFrame() != shown) {
            shown = player.CurrentFrame();
            Present(*screen);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    player.Close();
    platform::WithdrawFrame(platform::FrontBufferLock());
    ShutdownSound();
    platform::ShutdownVideo();
    return 0;
}

// Ties the word after "film" to its handler. A further action needs a row in kActions and a
// function of this signature, which gets the film already probed.
struct Action {
    std::string_view name;
    int (*run)(const std::string& path, const platform::FilmInfo& info);
};
constexpr Action kActions[] = {{"info", Info}, {"play", Play}};

} // namespace

int FilmCommand(CommandArgs args) {
    if (args.size() != 2) {
        return UsageError(kFilmUsage);
    }
    const auto action = std::ranges::find(kActions, args[0], &Action::name);
    if (action == std::end(kActions)) {
        return UsageError(kFilmUsage);
    }
    const std::string path(args[1]);
    // Both actions need the film's details, so it is opened here first, without audio. A file the
    // decoder refuses is thus reported before any window appears. For play, the player then opens
    // the same path itself.
    platform::FilmDecoder decoder;
    if (const platform::FilmResult result = decoder.Open(path, {.audio = false});
        result != platform::FilmResult::Ok) {
        std::fprintf(stderr, "tykelet-data: %s: %s\n", path.c_str(),
                     platform::FilmResultText(result));
        return 1;
    }
    return action->run(path, decoder.Info());
}
