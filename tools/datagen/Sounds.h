// The synthesised sounds: short effects by name and seamless music loops.
#pragma once

#include "Generator.h"
#include "Synth.h"

#include <string_view>

namespace datagen {

// Makers of "effect" and "music" records (16-bit PCM, 22,050 Hz, mono).
std::string MakeEffect(const FileRecord& file, const Context& context,
                       const std::filesystem::path& target);
std::string MakeMusic(const FileRecord& file, const Context& context,
                      const std::filesystem::path& target);

// The effect recipe of that name played into track; false when there is none.
bool PlayEffect(std::string_view stem, Track& track);
// The tune of that name played over the whole of track; false when there is none.
bool PlayTune(std::string_view stem, Track& track);

} // namespace datagen
