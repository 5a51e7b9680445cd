// Helpers shared by every test program: scratch folders, catching fatal
// errors and message boxes in-process, and the locations of test inputs.
#pragma once

#include "platform/MessageBox.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return m_path / rel; }
    // Writes a file (creating its folders) and answers its path.
    std::filesystem::path Write(const std::filesystem::path& rel, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

// Makes folder (created when missing) the current one while alive, then returns to the previous.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path m_previous;
};

// Runs body with FatalError diverted: raised tells whether it was called, text
// is what the box would have shown ("\n" included), quitRequested whether
// the quit flag was set at the end. The flag is then put back as it was, so
// the tests that follow in the same process do not start with a quit.
struct FatalResult {
    bool raised = false;
    std::string text;
    bool quitRequested = false;
};
FatalResult CatchFatal(const std::function<void()>& body);

// Collects message boxes instead of showing them, while alive.
class MessageBoxCapture {
public:
    MessageBoxCapture();
    ~MessageBoxCapture();
    const std::vector<platform::MessageBoxRecord>& Boxes() const { return m_boxes; }

private:
    std::vector<platform::MessageBoxRecord> m_boxes;
    platform::MessageBoxHook m_previous;
};

std::string ReadFileBytes(const std::filesystem::path& path);

// A file or folder of the repository's test data (tests/data). Throws, naming
// it, when it is missing, so its test fails instead of working on nothing.
std::filesystem::path TestData(const std::filesystem::path& rel);

// ../shared beside the checkout, which a clone need not have.
std::filesystem::path SharedDir();

} // namespace test
