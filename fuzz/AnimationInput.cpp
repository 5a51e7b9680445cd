/*
 * Turns raw bytes into an animation by way of a single scratch file, which each input overwrites.
 * LoadAnimation installs an empty frame-sound hook, sets the display format, writes the file and
 * asks the animation manager for it by path. A fatal error or an animation that is not loaded
 * gives back an empty reference.
 */
#include "AnimationInput.h"

#include "FuzzSupport.h"
#include "GSI/AnimationManager.h"
#include "GSI/Blitters.h"
#include "GSI/FrameSound.h"
#include "GSI/PixelFormat.h"

namespace fuzz {

namespace {

const ScratchFile& Scratch() {
    static const ScratchFile file(".gas");
    return file;
}

void SetDisplayFormat(size_t inputSize) {
    static const GSI_PixelFormat kFormats[] = {
        GSI_DetectPixelFormat(GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb565)),
        GSI_DetectPixelFormat(GSI_ChannelMasksOf(GSI_DisplayFormat::Rgb555))};
    g_GSIPixelFormat = kFormats[inputSize % 2];
    GSI_SelectBlitters(g_GSIPixelFormat.format);
}

} // namespace

const std::string& AnimationPath() {
    static const std::string path = Scratch().Path().string();
    return path;
}

WRef<GSI_CAnimation> LoadAnimation(std::span<const uint8_t> bytes) {
    GSI_SetFrameSoundHook([](std::string_view) {});
    SetDisplayFormat(bytes.size());
    Scratch().Write(bytes);
    WRef<GSI_CAnimation> animation;
    // After a fatal error the animation is still unset, so the short circuit keeps IsLoaded from
    // being called on it.
    if (RaisesFatal([&] { animation = g_GSIAnimManager.Get(AnimationPath(), true); }) ||
        !animation->IsLoaded()) {
        return {};
    }
    return animation;
}

void LoadEveryFrame(GSI_CAnimation& animation) {
    RaisesFatal([&] { animation.LoadFrames(0, animation.FrameCount()); });
}

} // namespace fuzz
