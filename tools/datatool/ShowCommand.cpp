// tykelet-data show: plays one sequence of an animation in a window, drawn by
// the engine's own render step at the game's 25 ticks per second, until the
// window is closed (or for a given number of frames).
#include "Commands.h"
#include "GSI/RenderList.h"
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "WindowPump.h"
#include "core/Settings.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr uint32_t kTickMs = 40;
constexpr uint32_t kBackground = 0x4208; // dark grey in 565 and 555 alike
constexpr int32_t kCentreX = 320;
constexpr int32_t kCentreY = 240;

GSI_CSprite* s_shown = nullptr;

void AddShown() {
    GSI_DDColourFill(*g_GSIDisplay.back, kBackground);
    GSI_AddRenderEntry(*s_shown, GSI_kRenderDirty);
}

void ListSequences(const GSI_CAnimation& animation) {
    std::fprintf(stderr, "sequences:");
    for (uint16_t i = 0; i < animation.SequenceCount(); ++i) {
        std::fprintf(stderr, " %s", animation.Sequence(i)->name.data());
    }
    std::fprintf(stderr, "\n");
}

} // namespace

int ShowCommand(CommandArgs args) {
    std::optional<uint32_t> frames;
    if (args.size() >= 2 && args[args.size() - 2] == "--frames") {
        uint32_t count = 0;
        const std::string_view text = args.back();
        if (std::from_chars(text.data(), text.data() + text.size(), count).ec != std::errc{}) {
            return UsageError(kShowUsage);
        }
        frames = count;
        args = args.first(args.size() - 2);
    }
    if (args.empty() || args.size() > 2) {
        return UsageError(kShowUsage);
    }
    const std::string path(args[0]);
    // Windowed for this run only: the setting is read here and written back
    // to the game's settings at exit.
    const bool runInWindow = std::exchange(g_RunInWindow, true);
    const bool shown =
        platform::InitVideo() &&
        platform::CreateMainWindow("tykelet-data show", 0, 0, kCentreX * 2, kCentreY * 2) &&
        GSI_DDInit(0, 0, kCentreX * 2, kCentreY * 2, 16);
    g_RunInWindow = runInWindow;
    if (!shown) {
        std::fprintf(stderr, "no display to show on\n");
        return 1;
    }
    WRef<GSI_CSprite> sprite(new GSI_CSprite(path, SPRITE_LOADALL));
    const GSI_CAnimation& animation = *sprite->Animation();
    if (animation.SequenceCount() == 0) {
        std::fprintf(stderr, "%s: not a GAS2 animation with sequences\n", path.c_str());
        return 1;
    }
    const bool chosen = args.size() == 2 ? sprite->SetSequence(args[1]) : sprite->SetSequence(0u);
    if (!chosen) {
        std::fprintf(stderr, "%s: no sequence %.*s\n", path.c_str(), int(args[1].size()),
                     args[1].data());
        ListSequences(animation);
        return 1;
    }
    sprite->m_xPos = kCentreX;
    sprite->m_yPos = kCentreY;
    sprite->Play();
    s_shown = sprite.Get();
    for (uint32_t tick = 0; PumpWindow() && (!frames || tick < *frames); ++tick) {
        // Sprites step on every second tick; a sequence that played out starts again.
        if (tick % 2 == 0) {
            if (!sprite->IsPlaying()) {
                sprite->SetFrame(0);
                sprite->Play();
            }
            sprite->Update();
        }
        GSI_RenderStep(AddShown);
        platform::SleepFor(kTickMs);
    }
    s_shown = nullptr;
    GSI_FreeRenderLists();
    GSI_DDShutDown();
    return 0;
}
