/*
 * Formats trace lines and hands each to an optional file and to every live capture. These sit in
 * one Sinks object behind one mutex, while a separate atomic flag says whether anyone listens and
 * is recomputed whenever a capture comes or goes. Trace tests that flag before formatting
 * anything.
 */
#include "platform/Trace.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {

struct Sinks {
    std::mutex mutex;
    FILE* file = nullptr;
    std::vector<std::pair<TraceCapture*, std::vector<std::string>>> lines;

    Sinks() {
        if (const char* path = std::getenv("TYKELET_TRACE"); path && *path) {
            file = std::fopen(path, "a");
        }
    }
    ~Sinks() {
        if (file) {
            std::fclose(file);
        }
    }
    // The pointer is good only while the caller holds the mutex, as another capture may grow or
    // shrink the list.
    std::vector<std::string>* LinesOf(const TraceCapture* capture) {
        for (auto& [owner, recorded] : lines) {
            if (owner == capture) {
                return &recorded;
            }
        }
        return nullptr;
    }
};

Sinks& TheSinks() {
    // Built on first use, so code that runs during static initialisation finds it ready.
    static Sinks sinks;
    return sinks;
}

// Fast path: with no file and no capture, Trace costs one atomic load.
std::atomic<bool> s_enabled{[] { return TheSinks().file != nullptr; }()};

void UpdateEnabled(Sinks& sinks) {
    s_enabled.store(sinks.file != nullptr || !sinks.lines.empty(), std::memory_order_release);
}

} // namespace

namespace {

void Append(std::string_view line) {
    Sinks& sinks = TheSinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.file) {
        std::fprintf(sinks.file, "%.*s\n", static_cast<int>(line.size()), line.data());
        // Flushed per line, so a crash of the process loses none already written.
        std::fflush(sinks.file);
    }
    for (auto& entry : sinks.lines) {
        entry.second.emplace_back(line);
    }
}

} // namespace

TraceCapture::TraceCapture() {
    Sinks& sinks = TheSinks();
    std::lock_guard lock(sinks.mutex);
    sinks.lines.emplace_back(this, std::vector<std::string>{});
    UpdateEnabled(sinks);
}

TraceCapture::~TraceCapture() {
    Sinks& sinks = TheSinks();
    std::lock_guard lock(sinks.mutex);
    // Found by owner, not by position, so captures may end in any order.
    std::erase_if(sinks.lines, [this](const auto& entry) { return entry.first == this; });
    UpdateEnabled(sinks);
}

std::vector<std::string> TraceCapture::Lines() const {
    Sinks& sinks = TheSinks();
    std::lock_guard lock(sinks.mutex);
    return *sinks.LinesOf(this);
}

bool TraceCapture::Contains(std::string_view line) const {
    const auto lines = Lines();
    // Matches a whole line, not part of one.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void TraceCapture::Clear() {
    Sinks& sinks = TheSinks();
    std::lock_guard lock(sinks.mutex);
    sinks.LinesOf(this)->clear();
}

} // namespace platform

void Trace(const char* format, ...) {
    if (!platform::s_enabled.load(std::memory_order_acquire)) {
        return;
    }
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0) {
        return;
    }
    // vsnprintf answers the length it wanted: a text of 2000 characters is cut to the 1023 that
    // fit before the terminator.
    std::string_view line(buffer, std::min<size_t>(static_cast<size_t>(length), sizeof buffer - 1));
    while (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    platform::Append(line);
}
