// Where the running program's own file lies, so data installed beside it can
// be found wherever the program was installed.
#pragma once

#include <filesystem>

namespace platform {

// The program file with every link resolved; empty when the system does not
// say.
std::filesystem::path ProgramPath();

} // namespace platform
