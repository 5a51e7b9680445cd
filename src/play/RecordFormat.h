// The recorded game's file: a header (magic, version, the settings that
// change the game, the saved game found at the start) and then one unit per tick, each a run of
// entries closed by an end byte. Unit 0 holds what came before the first tick; unit N holds what
// tick N asked from outside (clock readings, input answers, sound ends, sound services) and what
// followed it (window messages, the robot's log lines). Integers are little-endian or LEB128; every
// count is bounded.
#pragma once

#include "board/SavedGame.h"
#include "platform/EventPump.h"
#include "platform/Input.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

inline constexpr std::array<char, 8> kRecordMagic{'T', 'Y', 'K', 'E', 'L', 'R', 'E', 'C'};
inline constexpr uint16_t kRecordVersion = 2;

// What the reader accepts: larger counts mean a damaged file.
inline constexpr size_t kMostRecordSettings = 16;
inline constexpr size_t kMostSettingNameBytes = 64;
inline constexpr size_t kMostSettingTextBytes = 255;
inline constexpr size_t kMostLineBytes = 4096;
inline constexpr uint32_t kMostSoundServices = 1000;
inline constexpr size_t kMostTickEntries = 65536;
inline constexpr uint64_t kMostRecordBytes = uint64_t{256} << 20;

enum class RecordEntryKind : uint8_t {
    End = 0,
    Clock = 1,    // value: the reading
    Keyboard = 2, // value: the result; when ok, the keys that changed
    Mouse = 3,    // value: the result; when ok, the state
    Acquire = 4,  // value: the result, for device
    SoundEnd = 5, // value: which of the tick's end queries answered true
    Services = 6, // value: how many sound services ran
    Window = 7,   // value: the WindowMessage handled
    Line = 8,     // line: a game-log line written from outside the game
};

struct RecordEntry {
    RecordEntryKind kind = RecordEntryKind::End;
    uint32_t value = 0;
    platform::InputDevice device = platform::InputDevice::Keyboard;
    std::vector<std::pair<uint8_t, uint8_t>> keys; // key code, new byte
    platform::MouseState mouse{};
    std::string line;

    static RecordEntry Of(RecordEntryKind kind, uint32_t value = 0) {
        RecordEntry entry;
        entry.kind = kind;
        entry.value = value;
        return entry;
    }
};

// The name the messages give an entry's kind.
const char* RecordEntryName(RecordEntryKind kind);
// Whether an entry belongs to the tick's pass (else to what followed it).
bool IsPassEntry(RecordEntryKind kind);
// The window messages a recording holds.
bool IsRecordedWindowMessage(platform::WindowMessage kind);

struct RecordedSetting {
    std::string name;
    std::variant<int32_t, std::string> value;
};

// What a recording starts from: the settings and the save the game found.
struct RecordHeader {
    std::vector<RecordedSetting> settings;
    StoredSave save;
};

struct RecordedTick {
    std::vector<RecordEntry> pass;    // in the order the tick asked
    std::vector<RecordEntry> between; // in the order they came after it
    bool cut = false;                 // the file ends inside this tick
};

struct RecordDamage {
    uint32_t tick = 0;
    std::string why;
};

// Writing: the header, then entries one by one; the clock is written as the
// change from the reading before.
class CRecordEncoder {
public:
    static std::vector<uint8_t> Header(const RecordHeader& header);
    std::vector<uint8_t> Entry(const RecordEntry& entry);

private:
    uint32_t m_clock = 0;
};

// Reading, tick after tick, from the whole file's bytes (which it does not
// own). A file cut short inside a tick gives the entries it holds whole, the
// tick marked cut, and then its end; anything else out of bounds is damage,
// told with the tick it lies in (0 for the header).
class CRecordDecoder {
public:
    explicit CRecordDecoder(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<RecordDamage> Header(RecordHeader& header);
    enum class Next : uint8_t { Tick, End, Damage };
    // The ticks in order, from 0 (what came before the first).
    Next NextTick(RecordedTick& tick, RecordDamage& damage);

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
    uint32_t m_tick = 0;
    uint32_t m_clock = 0;
    bool m_ended = false;
};

// Reads the whole file once: the first damage, if any.
std::optional<RecordDamage> CheckRecord(std::span<const uint8_t> bytes);
