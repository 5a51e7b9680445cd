/*
 * Sits between the game and its outside values: a live value comes in, is written as an entry and
 * goes back to the game, unchanged but for a capped count of sound services. Entries pass through
 * Write, which encodes and writes under one lock and flushes before it returns. End entries, from
 * BeginPass and the destructor, divide the stream into ticks.
 */
#include "play/Recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

std::unique_ptr<CRecorder> CRecorder::Open(const std::string& path, const RecordHeader& header,
                                           std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<CRecorder> recorder(new CRecorder(file, path));
    // The header goes out before the recorder is handed over, so it precedes every entry. On
    // failure the recorder is destroyed here: that closes the file, and m_failed keeps its End
    // from being written.
    recorder->WriteBytes(CRecordEncoder::Header(header));
    if (recorder->m_failed) {
        error = std::strerror(errno);
        return nullptr;
    }
    return recorder;
}

CRecorder::CRecorder(std::FILE* file, std::string path) : m_file(file), m_path(std::move(path)) {}

CRecorder::~CRecorder() {
    Write(RecordEntry::Of(RecordEntryKind::End));
    std::fclose(m_file);
}

// A record that cannot be written says so once and stops; the game goes on.
void CRecorder::WriteBytes(const std::vector<uint8_t>& bytes) {
    if (m_failed) {
        return;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() ||
        std::fflush(m_file) != 0) {
        m_failed = true;
        std::fprintf(stderr, "The recorded game %s cannot be written: %s\n", m_path.c_str(),
                     std::strerror(errno));
    }
}

void CRecorder::Write(const RecordEntry& entry) {
    std::lock_guard lock(m_mutex);
    // Encoding sits inside the lock as well, so entries from two threads reach the file in the
    // order the encoder saw them.
    WriteBytes(m_encoder.Entry(entry));
}

void CRecorder::Line(std::string_view line) {
    RecordEntry entry = RecordEntry::Of(RecordEntryKind::Line);
    entry.line.assign(line.substr(0, kMostLineBytes));
    Write(entry);
}

// The tick before ends where the next begins: what came between belongs to it.
void CRecorder::BeginPass() {
    m_soundQueries = 0;
    // The first call closes tick 0, which holds what came before any pass; CReplayer loads it on
    // opening.
    Write(RecordEntry::Of(RecordEntryKind::End));
}

void CRecorder::EndPass() {}

uint32_t CRecorder::Clock(uint32_t live) {
    Write(RecordEntry::Of(RecordEntryKind::Clock, live));
    return live;
}

platform::InputResult CRecorder::Keyboard(platform::InputResult live,
                                          platform::KeyboardState& keys) {
    RecordEntry entry = RecordEntry::Of(RecordEntryKind::Keyboard, live);
    // Just the keys that changed since the last good read are written. A failed read writes none
    // and leaves m_keys alone, so the next difference still starts from the state CReplayer holds.
    if (live == platform::kInputOk) {
        for (size_t key = 0; key < keys.size(); ++key) {
            if (keys[key] != m_keys[key]) {
                entry.keys.emplace_back(uint8_t(key), keys[key]);
            }
        }
        m_keys = keys;
    }
    Write(entry);
    return live;
}

platform::InputResult CRecorder::Mouse(platform::InputResult live, platform::MouseState& mouse) {
    RecordEntry entry = RecordEntry::Of(RecordEntryKind::Mouse, live);
    entry.mouse = mouse;
    Write(entry);
    return live;
}

platform::InputResult CRecorder::Acquire(platform::InputDevice device, platform::InputResult live) {
    RecordEntry entry = RecordEntry::Of(RecordEntryKind::Acquire, live);
    entry.device = device;
    Write(entry);
    return live;
}

bool CRecorder::SoundEnd(bool live) {
    // Only a true answer is written, with its place among the queries of the pass: false, false,
    // true writes a single 2.
    if (live) {
        Write(RecordEntry::Of(RecordEntryKind::SoundEnd, m_soundQueries));
    }
    ++m_soundQueries;
    return live;
}

// A timer that fell far behind (the machine slept) runs no more services
// than a recording holds.
uint32_t CRecorder::SoundServices(uint32_t live) {
    // The game must run the capped count too, or a replay would run fewer services than the
    // recorded game did.
    const uint32_t services = std::min(live, kMostSoundServices);
    Write(RecordEntry::Of(RecordEntryKind::Services, services));
    return services;
}

bool CRecorder::WindowMessage(const platform::Message& message) {
    // Kinds that are not recorded still reach the game; the recorder holds no message back.
    if (IsRecordedWindowMessage(message.kind)) {
        Write(RecordEntry::Of(RecordEntryKind::Window, uint32_t(message.kind)));
    }
    return true;
}
