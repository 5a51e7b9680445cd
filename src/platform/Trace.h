// The trace function: printf-style lines with fixed texts that follow every
// significant step. Discarded unless TYKELET_TRACE names a file or a test
// captures them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace platform {

// While alive, every trace line (without its trailing newline) is recorded
// here as well. Captures may nest; each sees the lines traced in its lifetime.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view line) const;
    void Clear();
};

} // namespace platform
