// Runs a program as a child process and collects what it wrote, for tests
// that must watch a whole process start and end. Never blocks for longer
// than the time limit: a child still running then is killed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ChildResult {
    bool exited = false; // false: killed by a signal or by the time limit
    int exitStatus = -1;
    std::string output; // standard output and standard error, interleaved
};

// Asked every millisecond or two while the child runs; true kills it at once
// with SIGKILL, as a crash or a power cut would stop it.
using KillWhen = std::function<bool()>;

// env entries ("NAME=value") are added to the current environment, replacing
// variables of the same name; an entry "NAME" alone removes it.
ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     uint32_t timeLimitMs, const KillWhen& killWhen = {});

} // namespace platform
