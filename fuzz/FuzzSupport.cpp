#include "FuzzSupport.h"

#include "core/FatalError.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace {

// The game's settings load before main and are written back at exit: unless
// told otherwise, a fuzz run leaves the user's own settings file alone
// (a store that cannot be read is never written).
__attribute__((constructor(101))) void KeepSettingsAway() {
    setenv("TYKELET_SETTINGS", "/dev/null", 0);
}

struct FatalRaised {};

[[noreturn]] void ThrowFatal(const char*) {
    throw FatalRaised{};
}

} // namespace

namespace fuzz {

ScratchFile::ScratchFile(std::string_view suffix)
    : m_path(std::filesystem::temp_directory_path() /
             ("tykelet-fuzz-" + std::to_string(std::random_device{}()) + std::string(suffix))) {}

ScratchFile::~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

const std::filesystem::path& ScratchFile::Write(std::span<const uint8_t> bytes) const {
    std::ofstream file(m_path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return m_path;
}

bool RaisesFatal(const std::function<void()>& body) {
    const FatalErrorHook previous = SetFatalErrorHook(ThrowFatal);
    bool raised = false;
    try {
        body();
    } catch (const FatalRaised&) {
        raised = true;
    }
    SetFatalErrorHook(previous);
    return raised;
}

} // namespace fuzz
