// The game log: every game event as one JSON object on its own line, written
// to a file and flushed line by line, so a run cut short still leaves every
// event it reported.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class CGameLog {
public:
    // Empties or creates the file at path and installs the game's event sink;
    // answers nullptr, with the system's reason in error, when the file
    // cannot be opened for writing.
    static std::unique_ptr<CGameLog> Open(const std::string& path, std::string& error);
    // Removes the sink, then closes the file.
    ~CGameLog();
    CGameLog(const CGameLog&) = delete;
    CGameLog& operator=(const CGameLog&) = delete;

private:
    CGameLog(std::FILE* file, std::string path);
    void Write(std::string_view line);

    std::FILE* m_file;
    std::string m_path;
    bool m_failed = false;
};
