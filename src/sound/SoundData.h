// Where the sound code finds its files: the data tree's rule that turns a
// name into a full path (install folder or CD folder), and reading one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A data-tree name ('\' or '/' separated) as a full path.
std::string ResolveSoundPath(std::string_view name);
bool SoundFileExists(const std::string& fullPath);
// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadSoundFile(const std::string& fullPath);
