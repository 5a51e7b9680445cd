/*
 * Maps data-tree names to paths under the install folder, tests for a file and reads one whole.
 */
#include "sound/SoundData.h"

#include "shell/Settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

std::string ResolveSoundPath(std::string_view name) {
    std::string relative(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return (std::filesystem::path(g_InstallPath) / relative).string();
}

bool SoundFileExists(const std::string& fullPath) {
    // Taking the error code makes a failed lookup answer false instead of throwing.
    std::error_code ignored;
    return std::filesystem::is_regular_file(fullPath, ignored);
}

std::optional<std::vector<uint8_t>> ReadSoundFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    // An empty file gives an empty vector, not nothing.
    return bytes;
}
