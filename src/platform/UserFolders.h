// The user's own folders, as the XDG base-directory rules name them.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// $HOME, else the account's home folder; empty when neither is known.
std::filesystem::path HomeFolder();

// The folder an XDG variable names ("XDG_CONFIG_HOME", "XDG_DATA_HOME") when
// it holds an absolute path, else belowHome in the home folder (".config",
// ".local/share"); empty when no home folder is known.
std::filesystem::path XdgFolder(const char* variable, std::string_view belowHome);

} // namespace platform
