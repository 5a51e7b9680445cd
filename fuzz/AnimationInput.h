// What the animation targets share: any bytes loaded as a GAS2 file through
// the animation manager, on a 565 display for inputs of even length and a 555
// one for odd, with each refusal of a damaged part caught.
#pragma once

#include "GSI/Animation.h"

#include <cstdint>
#include <span>
#include <string>

namespace fuzz {

// The scratch file's path, as the animation and its sprites name it.
const std::string& AnimationPath();

// Sets the display format (pixels and blitters) by the input's length and
// loads the input; none when the file is refused whole.
WRef<GSI_CAnimation> LoadAnimation(std::span<const uint8_t> bytes);

// One map of the file decodes every frame up to the first damaged one.
void LoadEveryFrame(GSI_CAnimation& animation);

} // namespace fuzz
