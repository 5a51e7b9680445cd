/*
 * Puts process-wide state aside for a test and brings it back: the fatal error hook, the quit
 * flag, the message box hook and the current folder. The capture and folder classes do this from
 * constructor to destructor, and CatchFatal does it around one call, turning a fatal error into an
 * exception it catches itself. The rest creates scratch files, reads files whole and locates test
 * inputs.
 */
#include "TestSupport.h"

#include "core/AppState.h"
#include "core/FatalError.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace test {

namespace {

// Not derived from std::exception, so a handler for that type inside the body under test does not
// swallow it.
struct FatalRaised {
    std::string text;
};

// Throwing leaves the code that raised the error at once, so nothing after its fatal call runs.
// The text is copied before the unwinding starts.
[[noreturn]] void ThrowFatal(const char* text) {
    throw FatalRaised{text};
}

} // namespace

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device seed;
    // The random number keeps test programs running side by side apart, and the counter keeps the
    // folders of one process apart.
    const auto name = "tykelet-test-" + std::to_string(seed()) + "-" + std::to_string(counter++);
    m_path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // The overload taking an error code reports failure without throwing, which a destructor must
    // not do. A folder that cannot be removed stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

// The old folder is read before anything changes. A relative folder is resolved against it.
CurrentFolder::CurrentFolder(const std::filesystem::path& folder)
    : m_previous(std::filesystem::current_path()) {
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
}

CurrentFolder::~CurrentFolder() {
    std::filesystem::current_path(m_previous);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& rel,
                                     const std::string& bytes) const {
    const auto path = m_path / rel;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the caller gets the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

FatalResult CatchFatal(const std::function<void()>& body) {
    const FatalErrorHook previous = SetFatalErrorHook(ThrowFatal);
    // Remembered so that only a quit raised by body is cleared below; one already pending stays
    // set.
    const bool quitBefore = IsQuitRequested();
    FatalResult result;
    try {
        body();
    } catch (const FatalRaised& raised) {
        result.raised = true;
        result.text = raised.text;
    }
    SetFatalErrorHook(previous);
    // Must be read before the flag is cleared, or the result would never report a quit.
    result.quitRequested = IsQuitRequested();
    if (!quitBefore) {
        ClearQuitRequest();
    }
    return result;
}

MessageBoxCapture::MessageBoxCapture() {
    // The hook keeps a pointer to this object, so the destructor has to replace it before m_boxes
    // goes. Nested captures unwind in reverse order, each putting back the one before.
    m_previous = platform::SetMessageBoxHook(
        [this](const platform::MessageBoxRecord& box) { m_boxes.push_back(box); });
}

MessageBoxCapture::~MessageBoxCapture() {
    platform::SetMessageBoxHook(m_previous);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that is empty or cannot be opened gives an empty string either way.
    bytes << in.rdbuf();
    return bytes.str();
}

std::filesystem::path TestData(const std::filesystem::path& rel) {
    const auto path = std::filesystem::path(TYKELET_TEST_DATA_DIR) / rel;
    if (!std::filesystem::exists(path)) {
        throw std::runtime_error("missing test data: " + path.string());
    }
    return path;
}

std::filesystem::path SharedDir() {
    // Works on the text of the path alone, so it also succeeds when the folder does not exist.
    return std::filesystem::path(TYKELET_SHARED_DIR).lexically_normal();
}

} // namespace test
