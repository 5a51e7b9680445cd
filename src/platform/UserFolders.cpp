/*
 * Finds the user's folders from the environment, falling back to the account database or to a path
 * below home.
 */
#include "platform/UserFolders.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace platform {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

std::filesystem::path XdgFolder(const char* variable, std::string_view belowHome) {
    if (const char* folder = std::getenv(variable); folder && *folder == '/') {
        return folder;
    }
    const std::filesystem::path home = HomeFolder();
    // Joining onto an empty home would give a path relative to the working directory.
    return home.empty() ? home : home / belowHome;
}

} // namespace platform
