// The game log: every game event as one JSON object on its own line, written
// to a file and flushed line by line, so a run cut short still leaves every
// event it reported.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CGameLog {
public:
    // Told of every event's line after it is written.
    using LineObserver = std::function<void(std::string_view line)>;

    // Empties or creates the file at path and installs the game's event sink;
    // answers nullptr, with the system's reason in error, when the file
    // cannot be opened for writing.
    static std::unique_ptr<CGameLog> Open(const std::string& path, std::string& error,
                                          LineObserver observer = {});
    // Removes the sink, then closes the file.
    ~CGameLog();
    CGameLog(const CGameLog&) = delete;
    CGameLog& operator=(const CGameLog&) = delete;

    // One line as it is (a replay writes the robot's recorded lines so).
    void Write(std::string_view line);

private:
    CGameLog(std::FILE* file, std::string path);

    std::FILE* m_file;
    std::string m_path;
    bool m_failed = false;
};
