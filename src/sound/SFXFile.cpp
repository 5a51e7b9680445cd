/*
 * Turns a sound's name into the full path of the first candidate file that opens, trying each one
 * by opening it and letting it close again.
 */
#include "sound/SFXFile.h"

#include "core/DataFile.h"
#include "core/DataPath.h"
#include "core/FatalError.h"
#include "platform/TextCompare.h"

#include <array>

namespace SFXFile {

namespace {

constexpr std::string_view kPlayPrefix = "sfx\\";

// The sound's own name: what follows "sfx\" (in any case), else all of it.
std::string_view SoundName(std::string_view name) {
    return platform::StartsWithIgnoringCase(name, kPlayPrefix) ? name.substr(kPlayPrefix.size())
                                                               : name;
}

bool Exists(const std::string& path) {
    CDataFile file;
    return !path.empty() && file.Open(path);
}

} // namespace

std::string FindFile(std::string_view name) {
    const std::string given(name);
    const std::string sound(SoundName(name));
    // "sfx\bounce" gives "sfx\bounce", "SFX\bounce.wav" and "VOX\bounce.wav" in that order, so an
    // effect wins over speech of the same name.
    const std::array<std::string, 3> candidates{given, "SFX\\" + sound + ".wav",
                                                "VOX\\" + sound + ".wav"};
    for (const std::string& candidate : candidates) {
        if (std::string path = ResolveDataPath(candidate); Exists(path)) {
            return path;
        }
    }
    // FatalError must not return, as there is no path to give here.
    FatalError("SFXFile::FindFile( %s ) cannot be found", given.c_str());
}

} // namespace SFXFile
