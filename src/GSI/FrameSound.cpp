/*
 * Keeps the hook in a function-local static built on first use; while it is empty, frame sounds go
 * to PlaySound.
 */
#include "GSI/FrameSound.h"

#include "sound/SoundSystem.h"

#include <utility>

namespace {

GSI_FrameSoundHook& Hook() {
    static GSI_FrameSoundHook s_hook;
    return s_hook;
}

} // namespace

void GSI_PlayFrameSound(std::string_view name) {
    if (Hook()) {
        Hook()(name);
        return;
    }
    PlaySound(name, false, 1.0f);
}

GSI_FrameSoundHook GSI_SetFrameSoundHook(GSI_FrameSoundHook hook) {
    return std::exchange(Hook(), std::move(hook));
}
