/*
 * Turns a recorded game into bytes and back. CRecordEncoder builds the header and entries through
 * Writer, and CRecordDecoder reads them through Reader, which keeps apart bytes that run out and
 * values that are out of bounds. The two sides must agree field by field, so a change to one needs
 * the same change in the other. Both also carry a running clock from 0, so entries have to be
 * encoded and decoded in file order, with the header read before the first tick. CheckRecord runs
 * the decoder over a whole file and keeps nothing but the damage.
 */
#include "play/RecordFormat.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using platform::WindowMessage;

// These two type bytes are stored in the file, so changing them makes existing recordings
// unreadable.
constexpr uint8_t kSettingInteger = 1;
constexpr uint8_t kSettingText = 2;
// A varint byte carries 7 bits, so 32 bits need five bytes: four hold 28 and the fifth holds the
// last 4.
constexpr size_t kMostVarintBytes = 5;
constexpr size_t kKeyCount = std::tuple_size_v<platform::KeyboardState>;

struct KindInfo {
    RecordEntryKind kind;
    const char* name;
    bool pass;
};

// The flag sorts entries into RecordedTick's pass or between list, and decides which kinds are
// refused in unit 0. A new kind needs a row here as well as a case in ReadBody and in the encoder.
constexpr std::array<KindInfo, 9> kKinds{{
    {RecordEntryKind::End, "the end of the tick", false},
    {RecordEntryKind::Clock, "the clock", true},
    {RecordEntryKind::Keyboard, "the keyboard", true},
    {RecordEntryKind::Mouse, "the mouse", true},
    {RecordEntryKind::Acquire, "an input device's acquire", true},
    {RecordEntryKind::SoundEnd, "a sound's end", true},
    {RecordEntryKind::Services, "the sound services", true},
    {RecordEntryKind::Window, "a window message", false},
    {RecordEntryKind::Line, "a game-log line", false},
}};

constexpr std::array<WindowMessage, 5> kRecordedMessages{
    WindowMessage::Close, WindowMessage::ActivateApp, WindowMessage::DeactivateApp,
    WindowMessage::SetFocus, WindowMessage::KillFocus};

// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3. For a negative value the shift by 31 gives all ones, which flips the
// doubled value's bits.
uint32_t ZigZag(int32_t value) {
    return (uint32_t(value) << 1) ^ uint32_t(value >> 31);
}

// Undoes ZigZag: for 3, the half is 1 and the odd low bit gives a mask of -1, and 1 ^ -1 is -2.
int32_t UnZigZag(uint32_t value) {
    return int32_t(value >> 1) ^ -int32_t(value & 1);
}

class Writer {
public:
    void Byte(uint8_t value) { m_out.push_back(value); }
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_out.insert(m_out.end(), bytes, bytes + size);
    }
    // Lowest byte first: the version 2 written in two bytes comes out as 02 00.
    void Le(uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            Byte(uint8_t(value >> (8 * i)));
        }
    }
    // Seven bits at a time, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02. The cast drops the bits above the byte, which later rounds write.
    void Varint(uint32_t value) {
        while (value >= 0x80) {
            Byte(uint8_t(value | 0x80));
            value >>= 7;
        }
        Byte(uint8_t(value));
    }
    // The length goes out as one byte, so the caller must keep the text to 255 bytes.
    void Short(const std::string& text) {
        Byte(uint8_t(text.size()));
        Bytes(text.data(), text.size());
    }
    // Moves the buffer out, so it is the last call made on a Writer.
    std::vector<uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<uint8_t> m_out;
};

// Every read answers false once the bytes run out (short) or a value is out
// of bounds (damage, with why).
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, size_t at) : m_bytes(bytes), m_at(at) {}

    bool Byte(uint8_t& value) {
        if (m_at >= m_bytes.size()) {
            // The short mark is not cleared again, so a caller can make several reads and ask
            // IsShort once afterwards.
            m_short = true;
            return false;
        }
        value = m_bytes[m_at++];
        return true;
    }
    bool Le(uint32_t& value, int bytes) {
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            uint8_t byte = 0;
            if (!Byte(byte)) {
                return false;
            }
            value |= uint32_t(byte) << (8 * i);
        }
        return true;
    }
    bool Varint(uint32_t& value) {
        value = 0;
        for (size_t i = 0; i < kMostVarintBytes; ++i) {
            uint8_t byte = 0;
            if (!Byte(byte)) {
                return false;
            }
            // The fifth byte lands at bit 28, where four bits are left. The test also refuses a
            // set top bit, which would announce a sixth byte.
            if (i == kMostVarintBytes - 1 && byte > 0x0F) {
                return Damage("a number does not fit in 32 bits");
            }
            value |= uint32_t(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return Damage("a number does not fit in 32 bits");
    }
    bool Bounded(uint32_t& value, uint32_t most, const char* what) {
        if (!Varint(value)) {
            return false;
        }
        // Damage answers false, so the whole expression is false exactly when the bound is passed,
        // with the reason stored.
        return value <= most || Damage(std::string(what) + " is " + std::to_string(value) +
                                       ", more than " + std::to_string(most));
    }
    // Checked against what is left, so a count never asks for memory the
    // file does not back.
    bool Text(std::string& text, size_t size) {
        // m_at does not pass the end, so this subtraction cannot wrap; adding size to m_at and
        // comparing would lack that assurance for a huge size.
        if (m_bytes.size() - m_at < size) {
            // Jumps to the end so that a later read of a byte fails too, instead of taking part of
            // the cut text for something else.
            m_at = m_bytes.size();
            m_short = true;
            return false;
        }
        text.assign(reinterpret_cast<const char*>(m_bytes.data() + m_at), size);
        m_at += size;
        return true;
    }
    // Leaves m_short alone: callers tell damage from a cut file by IsShort being false after a
    // failed read.
    bool Damage(std::string why) {
        m_why = std::move(why);
        return false;
    }

    size_t At() const { return m_at; }
    bool IsShort() const { return m_short; }
    const std::string& Why() const { return m_why; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at;
    bool m_short = false;
    std::string m_why;
};

// Reads a name length, the name, a type byte, and then four bytes or a length-prefixed text. A
// failed read may leave the setting half filled, so the caller has to drop it.
bool ReadSetting(Reader& in, RecordedSetting& setting) {
    uint8_t size = 0;
    uint8_t type = 0;
    if (!in.Byte(size)) {
        return false;
    }
    if (size == 0 || size > kMostSettingNameBytes) {
        return in.Damage("a setting's name is " + std::to_string(size) + " bytes long");
    }
    if (!in.Text(setting.name, size) || !in.Byte(type)) {
        return false;
    }
    if (type == kSettingInteger) {
        uint32_t value = 0;
        if (!in.Le(value, 4)) {
            return false;
        }
        // The same 32 bits seen as signed: the encoder writes -1 as FF FF FF FF, which comes back
        // as -1.
        setting.value = int32_t(value);
        return true;
    }
    if (type == kSettingText) {
        std::string text;
        // A byte's length cannot pass the bound.
        if (!in.Byte(size) || !in.Text(text, size)) {
            return false;
        }
        setting.value = std::move(text);
        return true;
    }
    return in.Damage("the setting \"" + setting.name + "\" has the unknown type " +
                     std::to_string(type));
}

// Only a save the game would have taken: whole, and a game or the empty mark.
bool ReadSave(Reader& in, StoredSave& save) {
    uint8_t from = 0;
    if (!in.Byte(from)) {
        return false;
    }
    // Checked before the cast below, so save.from holds no number beyond the last known origin.
    if (from > uint8_t(kLastSaveOrigin)) {
        return in.Damage("the saved game's file " + std::to_string(from) + " is unknown");
    }
    save.from = SaveOrigin(from);
    // With no save the encoder writes neither size nor bytes, so reading on would eat the first
    // tick's entries.
    if (save.from == SaveOrigin::None) {
        return true;
    }
    uint32_t size = 0;
    if (!in.Bounded(size, uint32_t(kLargestSave), "the saved game's size") ||
        !in.Text(save.bytes, size)) {
        return false;
    }
    const DecodedSave decoded = DecodeSavedGame(save.bytes);
    return decoded.contents != SaveContents::Damaged ||
           in.Damage("the saved game it holds is damaged: " + decoded.reason);
}

// Reads a count and then pairs of key code and new state byte. The count is bounded before reserve
// uses it, so a damaged number cannot ask for a huge allocation.
bool ReadKeys(Reader& in, RecordEntry& entry) {
    uint32_t count = 0;
    if (!in.Bounded(count, kKeyCount, "the number of keys changed")) {
        return false;
    }
    entry.keys.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::pair<uint8_t, uint8_t> key;
        if (!in.Byte(key.first) || !in.Byte(key.second)) {
            return false;
        }
        entry.keys.push_back(key);
    }
    return true;
}

bool ReadMouse(Reader& in, platform::MouseState& mouse) {
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t wheel = 0;
    if (!in.Varint(x) || !in.Varint(y) || !in.Varint(wheel)) {
        return false;
    }
    mouse.x = UnZigZag(x);
    mouse.y = UnZigZag(y);
    mouse.wheel = UnZigZag(wheel);
    // The buttons are raw bytes with no count in the file, so the length of the buttons array is
    // part of the format. all_of fills them through the reference and stops at the first byte it
    // cannot read.
    return std::ranges::all_of(mouse.buttons, [&](uint8_t& button) { return in.Byte(button); });
}

// kind may be a cast of any byte from the file; one that matches no case leaves the switch and is
// reported as unknown at the end. clock is the decoder's running reading and moves on with a clock
// entry.
bool ReadBody(Reader& in, RecordEntry& entry, uint32_t& clock, RecordEntryKind kind) {
    entry.kind = kind;
    switch (kind) {
    case RecordEntryKind::End:
        return true;
    case RecordEntryKind::Clock: {
        uint32_t change = 0;
        if (!in.Varint(change)) {
            return false;
        }
        // The file holds the change since the last reading. Unsigned addition wraps just as the
        // encoder's subtraction does, so the exact reading returns even across the 32-bit top.
        clock += uint32_t(UnZigZag(change));
        entry.value = clock;
        return true;
    }
    case RecordEntryKind::Keyboard:
        // A result other than kInputOk comes with no keys, and the encoder writes none, so the
        // entry ends after the result.
        return in.Varint(entry.value) && (entry.value != platform::kInputOk || ReadKeys(in, entry));
    case RecordEntryKind::Mouse:
        return in.Varint(entry.value) &&
               (entry.value != platform::kInputOk || ReadMouse(in, entry.mouse));
    case RecordEntryKind::Acquire: {
        uint8_t device = 0;
        if (!in.Byte(device)) {
            return false;
        }
        // The check relies on Mouse having the highest number in InputDevice; a device added after
        // it would be refused here.
        if (device > uint8_t(platform::InputDevice::Mouse)) {
            return in.Damage("the input device " + std::to_string(device) + " is unknown");
        }
        entry.device = platform::InputDevice(device);
        return in.Varint(entry.value);
    }
    case RecordEntryKind::SoundEnd:
        return in.Varint(entry.value);
    case RecordEntryKind::Services:
        return in.Bounded(entry.value, kMostSoundServices, "the number of sound services");
    case RecordEntryKind::Window: {
        uint8_t message = 0;
        if (!in.Byte(message)) {
            return false;
        }
        entry.value = message;
        // Refuses a message outside kRecordedMessages, so the replay side is not handed one that a
        // recording does not hold.
        return IsRecordedWindowMessage(WindowMessage(message)) ||
               in.Damage("the window message " + std::to_string(message) + " is unknown");
    }
    case RecordEntryKind::Line: {
        uint32_t size = 0;
        return in.Bounded(size, kMostLineBytes, "a game-log line's length") &&
               in.Text(entry.line, size);
    }
    }
    return in.Damage("the entry kind " + std::to_string(int(entry.kind)) + " is unknown");
}

} // namespace

// The names are string literals, so the pointer stays valid and the caller frees nothing.
const char* RecordEntryName(RecordEntryKind kind) {
    const auto* found = std::ranges::find(kKinds, kind, &KindInfo::kind);
    return found == kKinds.end() ? "an unknown entry" : found->name;
}

// A kind not in the table answers false, the same as one that follows the tick.
bool IsPassEntry(RecordEntryKind kind) {
    const auto* found = std::ranges::find(kKinds, kind, &KindInfo::kind);
    return found != kKinds.end() && found->pass;
}

bool IsRecordedWindowMessage(WindowMessage kind) {
    return std::ranges::find(kRecordedMessages, kind) != kRecordedMessages.end();
}

// Writes the fields in the order CRecordDecoder::Header reads them. The settings count takes one
// byte and the decoder accepts at most kMostRecordSettings, so the caller has to stay within that.
std::vector<uint8_t> CRecordEncoder::Header(const RecordHeader& header) {
    Writer out;
    out.Bytes(kRecordMagic.data(), kRecordMagic.size());
    out.Le(kRecordVersion, 2);
    out.Byte(uint8_t(header.settings.size()));
    for (const RecordedSetting& setting : header.settings) {
        out.Short(setting.name);
        if (const auto* integer = std::get_if<int32_t>(&setting.value)) {
            out.Byte(kSettingInteger);
            out.Le(uint32_t(*integer), 4);
        } else {
            out.Byte(kSettingText);
            out.Short(std::get<std::string>(setting.value));
        }
    }
    out.Byte(uint8_t(header.save.from));
    if (header.save.from != SaveOrigin::None) {
        out.Varint(uint32_t(header.save.bytes.size()));
        out.Bytes(header.save.bytes.data(), header.save.bytes.size());
    }
    return out.Take();
}

// Encoding a clock entry moves m_clock, so the bytes must go into the file once and in the order
// of the calls; dropping or swapping a clock entry shifts the readings decoded after it.
std::vector<uint8_t> CRecordEncoder::Entry(const RecordEntry& entry) {
    Writer out;
    out.Byte(uint8_t(entry.kind));
    switch (entry.kind) {
    case RecordEntryKind::End:
        break;
    case RecordEntryKind::Clock:
        // The difference is signed, so a clock that steps back stays short too: 1000 to 1016 is
        // 16, written as 32; 1000 to 990 is -10, written as 19. The first entry is measured from
        // 0.
        out.Varint(ZigZag(int32_t(entry.value - m_clock)));
        m_clock = entry.value;
        break;
    case RecordEntryKind::Keyboard:
        out.Varint(entry.value);
        // The state is written just for a good result; ReadBody tests the same value to know
        // whether it follows.
        if (entry.value == platform::kInputOk) {
            out.Varint(uint32_t(entry.keys.size()));
            for (const auto& [key, state] : entry.keys) {
                out.Byte(key);
                out.Byte(state);
            }
        }
        break;
    case RecordEntryKind::Mouse:
        out.Varint(entry.value);
        if (entry.value == platform::kInputOk) {
            out.Varint(ZigZag(entry.mouse.x));
            out.Varint(ZigZag(entry.mouse.y));
            out.Varint(ZigZag(entry.mouse.wheel));
            out.Bytes(entry.mouse.buttons.data(), entry.mouse.buttons.size());
        }
        break;
    case RecordEntryKind::Acquire:
        out.Byte(uint8_t(entry.device));
        out.Varint(entry.value);
        break;
    case RecordEntryKind::SoundEnd:
    case RecordEntryKind::Services:
        out.Varint(entry.value);
        break;
    case RecordEntryKind::Window:
        out.Byte(uint8_t(entry.value));
        break;
    case RecordEntryKind::Line:
        out.Varint(uint32_t(entry.line.size()));
        out.Bytes(entry.line.data(), entry.line.size());
        break;
    }
    return out.Take();
}

// Fills a local header and moves it out at the end, so on damage neither the caller's header nor
// m_at has changed. Call it before NextTick, which starts where this leaves m_at.
std::optional<RecordDamage> CRecordDecoder::Header(RecordHeader& header) {
    const auto damage = [](std::string why) { return RecordDamage{0, std::move(why)}; };
    if (m_bytes.size() > kMostRecordBytes) {
        return damage("the file is larger than a recorded game can be");
    }
    // The size is tested first, because memcmp would otherwise read past the end of a shorter
    // file.
    if (m_bytes.size() < kRecordMagic.size() ||
        std::memcmp(m_bytes.data(), kRecordMagic.data(), kRecordMagic.size()) != 0) {
        return damage("it is not a recorded game (it does not start with \"TYKELREC\")");
    }
    Reader in(m_bytes, kRecordMagic.size());
    uint32_t version = 0;
    uint8_t count = 0;
    // If the bytes run out here the test is skipped, and the later IsShort checks report a header
    // cut short instead of a wrong version.
    if (in.Le(version, 2) && version != kRecordVersion) {
        return damage("it is of version " + std::to_string(version) + ", this game reads version " +
                      std::to_string(kRecordVersion));
    }
    if (in.Byte(count) && count > kMostRecordSettings) {
        return damage("it holds " + std::to_string(count) + " settings, more than " +
                      std::to_string(kMostRecordSettings));
    }
    RecordHeader read;
    // A count that could not be read is taken as 0, so the file is reported as short further down.
    read.settings.resize(in.IsShort() ? 0 : count);
    if (!in.IsShort() && !std::ranges::all_of(read.settings, [&](RecordedSetting& setting) {
            return ReadSetting(in, setting);
        })) {
        return damage(in.IsShort() ? "its header is cut short" : in.Why());
    }
    if (!in.IsShort() && !ReadSave(in, read.save)) {
        return damage(in.IsShort() ? "its header is cut short" : in.Why());
    }
    if (in.IsShort()) {
        return damage("its header is cut short");
    }
    header = std::move(read);
    m_at = in.At();
    return std::nullopt;
}

// Reads one unit up to its end byte and sorts its entries into pass and between. After Damage the
// caller must stop: m_at still points at the unit's start while m_clock may already have moved.
CRecordDecoder::Next CRecordDecoder::NextTick(RecordedTick& tick, RecordDamage& damage) {
    tick = RecordedTick{};
    // The first tick is there even when its end is not.
    if (m_ended || (m_at == m_bytes.size() && m_tick > 0)) {
        m_ended = true;
        return Next::End;
    }
    Reader in(m_bytes, m_at);
    for (;;) {
        uint8_t code = 0;
        RecordEntry entry;
        const bool read = in.Byte(code) && ReadBody(in, entry, m_clock, RecordEntryKind(code));
        if (!read) {
            if (!in.IsShort()) {
                damage = {m_tick, in.Why()};
                return Next::Damage;
            }
            // The entries read whole are already in tick, and the broken one is dropped. m_at has
            // not moved, so m_ended is what keeps the next call from reading this tick again.
            tick.cut = true;
            m_ended = true;
            return Next::Tick;
        }
        if (entry.kind == RecordEntryKind::End) {
            break;
        }
        // Both lists count together and the end byte does not: 65536 entries pass and one more is
        // damage.
        if (tick.pass.size() + tick.between.size() == kMostTickEntries) {
            damage = {m_tick,
                      "it holds more than " + std::to_string(kMostTickEntries) + " entries"};
            return Next::Damage;
        }
        // Unit 0 comes before any tick has run, so it cannot hold an answer to something a tick
        // asked.
        if (m_tick == 0 && IsPassEntry(entry.kind)) {
            damage = {0,
                      std::string("before the first tick it holds ") + RecordEntryName(entry.kind)};
            return Next::Damage;
        }
        (IsPassEntry(entry.kind) ? tick.pass : tick.between).push_back(std::move(entry));
    }
    // Moves on only once the end byte was found, so the next call starts at the first entry of the
    // following unit.
    m_at = in.At();
    ++m_tick;
    return Next::Tick;
}

// A file cut inside a tick is not damage here: it gives one last Tick, then End. The loop finishes
// because a Tick either moves past at least one byte or sets m_ended.
std::optional<RecordDamage> CheckRecord(std::span<const uint8_t> bytes) {
    CRecordDecoder decoder(bytes);
    RecordHeader header;
    if (auto damage = decoder.Header(header)) {
        return damage;
    }
    RecordedTick tick;
    RecordDamage damage;
    for (;;) {
        switch (decoder.NextTick(tick, damage)) {
        case CRecordDecoder::Next::Tick:
            break;
        case CRecordDecoder::Next::End:
            return std::nullopt;
        case CRecordDecoder::Next::Damage:
            return damage;
        }
    }
}
