// Runs a program of the build as a child process and collects what it said,
// for tests of the console tools; and the other system objects tests need.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct ProcessResult {
    int status = -1; // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// argv[0] is the program's path. Waits for the child to end.
ProcessResult RunProcess(const std::vector<std::string>& argv);

// Makes a named pipe at path, for readers that must not wait on one.
bool MakeFifo(const std::filesystem::path& path);

} // namespace test
