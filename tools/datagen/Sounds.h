// The synthesised sounds: short effects by name and seamless music loops.
#pragma once

#include "Generator.h"

namespace datagen {

// Makers of "effect" and "music" records (16-bit PCM, 22,050 Hz, mono).
std::string MakeEffect(const FileRecord& file, const Context& context,
                       const std::filesystem::path& target);
std::string MakeMusic(const FileRecord& file, const Context& context,
                      const std::filesystem::path& target);

} // namespace datagen
