// Where sprites' frame sounds go: the sound system's effects, played once
// at full volume, or a test's hook in their place.
#pragma once

#include <functional>
#include <string_view>

void GSI_PlayFrameSound(std::string_view name);

// While set, frame sounds reach the hook instead; answers the previous one.
using GSI_FrameSoundHook = std::function<void(std::string_view name)>;
GSI_FrameSoundHook GSI_SetFrameSoundHook(GSI_FrameSoundHook hook);
