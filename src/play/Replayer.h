// Plays a recorded game back (TYKELET_REPLAY): the tap that answers the game
// what the recording holds, tick after tick, in place of the live clock,
// input, sound ends and window. Where the game and the recording part ways,
// or the recording runs out, it says so (naming the file and the tick), asks
// the game to quit and lets the live values through from then on.
#pragma once

#include "platform/OutsideInput.h"
#include "play/RecordFormat.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CReplayer : public platform::IOutsideInput {
public:
    // Writes a recorded game-log line as it is.
    using LineWriter = std::function<void(std::string_view line)>;

    // Reads and checks the whole file; nullptr, with the message to show in
    // error, when it cannot be read or is damaged anywhere.
    static std::unique_ptr<CReplayer> Open(const std::string& path, std::string& error);

    const std::vector<RecordedSetting>& Settings() const { return m_header.settings; }
    // The saved game the recorded game found at its start.
    const StoredSave& Save() const { return m_header.save; }
    void SetLineWriter(LineWriter writer) { m_writeLine = std::move(writer); }

    // After each pass, and once before the first, on the thread that runs
    // them, outside the shell's locks: the log lines and the window messages
    // that followed the pass in the recording.
    void BetweenPasses();
    // Whether the replay stopped before the game did.
    bool Failed() const { return m_failed; }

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
    // Only its own: the window's own activation and focus are not the game's
    // on a replay; a close still ends it.
    bool WindowMessage(const platform::Message& message) override;

private:
    CReplayer(std::string path, std::vector<uint8_t> bytes);
    // The next entry of the pass when it is of that kind; else the replay stops.
    const RecordEntry* Take(RecordEntryKind kind);
    void Stop(const std::string& why);

    std::string m_path;
    std::vector<uint8_t> m_bytes;
    CRecordDecoder m_decoder;
    RecordHeader m_header;
    LineWriter m_writeLine;

    RecordedTick m_tick;   // the one under way, or the last
    uint32_t m_number = 0; // of m_tick
    size_t m_next = 0;     // its next pass entry
    bool m_betweenDone = false;
    std::atomic<bool> m_failed{false}; // read by the main thread's messages
    uint32_t m_soundQueries = 0;
    platform::KeyboardState m_keys{};
};
