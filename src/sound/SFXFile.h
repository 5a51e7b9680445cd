// Finding a sound's file by the name game code gives it.
#pragma once

#include <string>
#include <string_view>

namespace SFXFile {

// name is what the play operations pass: "sfx\" followed by the sound's name.
// Tries, in the data tree, name itself, then "SFX\" and "VOX\" (speech) with
// the sound's name and ".wav"; the first full path that exists. A sound no
// candidate finds is fatal.
std::string FindFile(std::string_view name);

} // namespace SFXFile
