// Records a game as it is played (TYKELET_RECORD): the tap on what reaches
// the game from outside its thread, writing each answer to the record file
// as it is given and flushing it, so a run that crashes leaves its record up
// to the crash.
#pragma once

#include "platform/OutsideInput.h"
#include "play/RecordFormat.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class CRecorder : public platform::IOutsideInput {
public:
    // Creates or empties the file and writes its header; nullptr, with the
    // system's reason in error, when it cannot be written.
    static std::unique_ptr<CRecorder> Open(const std::string& path, const RecordHeader& header,
                                           std::string& error);
    // Closes the last tick.
    ~CRecorder() override;
    CRecorder(const CRecorder&) = delete;
    CRecorder& operator=(const CRecorder&) = delete;

    // A game-log line written from outside the game (the robot's), between
    // two passes.
    void Line(std::string_view line);

    void BeginPass() override;
    void EndPass() override;
    uint32_t Clock(uint32_t live) override;
    platform::InputResult Keyboard(platform::InputResult live,
                                   platform::KeyboardState& keys) override;
    platform::InputResult Mouse(platform::InputResult live, platform::MouseState& mouse) override;
    platform::InputResult Acquire(platform::InputDevice device,
                                  platform::InputResult live) override;
    bool SoundEnd(bool live) override;
    uint32_t SoundServices(uint32_t live) override;
    bool WindowMessage(const platform::Message& message) override;

private:
    CRecorder(std::FILE* file, std::string path);
    void Write(const RecordEntry& entry);
    void WriteBytes(const std::vector<uint8_t>& bytes);

    std::mutex m_mutex; // the window's messages come from the main thread
    std::FILE* m_file;
    std::string m_path;
    bool m_failed = false;
    CRecordEncoder m_encoder;
    platform::KeyboardState m_keys{}; // as last written
    uint32_t m_soundQueries = 0;      // of the pass under way
};
