/*
 * Installs an event sink that writes each line to a file and then hands it to an optional
 * observer. The sink holds a bare pointer to the log, so it must be gone before the log is. After
 * a failed write the file gets nothing more, but the observer is still told.
 */
#include "play/GameLog.h"

#include "core/GameEvent.h"

#include <cerrno>
#include <cstring>
#include <utility>

std::unique_ptr<CGameLog> CGameLog::Open(const std::string& path, std::string& error,
                                         LineObserver observer) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<CGameLog> log(new CGameLog(file, path));
    SetGameEventSink([log = log.get(), observer = std::move(observer)](std::string_view line) {
        log->Write(line);
        if (observer) {
            observer(line);
        }
    });
    return log;
}

CGameLog::CGameLog(std::FILE* file, std::string path) : m_file(file), m_path(std::move(path)) {}

CGameLog::~CGameLog() {
    SetGameEventSink({});
    std::fclose(m_file);
}

// A log that cannot be written says so once and stops; the game goes on.
void CGameLog::Write(std::string_view line) {
    if (m_failed) {
        return;
    }
    // Flushing is part of the test because buffered output may report a full disk only then.
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() ||
        std::fputc('\n', m_file) == EOF || std::fflush(m_file) != 0) {
        m_failed = true;
        std::fprintf(stderr, "The game log %s cannot be written: %s\n", m_path.c_str(),
                     std::strerror(errno));
    }
}
