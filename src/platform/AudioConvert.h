// Turns a sound's sample data into the mixer's format, once, when its buffer
// is made: sample size, channel count and rate.
#pragma once

#include "platform/AudioMixer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Answers the converted interleaved frames; empty when the layout cannot be
// played or nothing is left after conversion. A trailing partial frame of
// data is dropped.
std::vector<int16_t> ConvertToMix(const WaveFormat& format, std::span<const uint8_t> data,
                                  const MixFormat& mix);

} // namespace platform
