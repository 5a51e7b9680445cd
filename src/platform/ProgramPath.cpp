#include "platform/ProgramPath.h"

#include <climits>
#include <string>

#include <unistd.h>

namespace platform {

std::filesystem::path ProgramPath() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // A full buffer may hold a cut path.
    if (length <= 0 || size_t(length) >= sizeof buffer) {
        return {};
    }
    return std::filesystem::path(std::string(buffer, size_t(length)));
}

} // namespace platform
