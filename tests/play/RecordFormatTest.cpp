// The recorded game's file as written and read back: every kind of entry
// comes back as it went in, a file cut short keeps the whole entries of its
// last tick, and every damaged file is refused with the tick the damage lies
// in, before anything is allocated for it.
#include "play/RecordFormat.h"

#include <gtest/gtest.h>

namespace {

using platform::WindowMessage;

// A keyboard read that succeeded. Each pair is a key number and its new state, and the list holds
// what changed rather than the whole keyboard, so {1, 0} means that key 1 was let go.
RecordEntry Keys(std::vector<std::pair<uint8_t, uint8_t>> keys) {
    RecordEntry entry = RecordEntry::Of(RecordEntryKind::Keyboard, platform::kInputOk);
    entry.keys = std::move(keys);
    return entry;
}

// The third button byte is fixed at 0x80, so a round trip that kept only the left button would
// fail.
RecordEntry Mouse(int32_t x, int32_t y, int32_t wheel, uint8_t left) {
    RecordEntry entry = RecordEntry::Of(RecordEntryKind::Mouse, platform::kInputOk);
    entry.mouse = {x, y, wheel, {left, 0, 0x80, 0}};
    return entry;
}

RecordEntry Line(std::string text) {
    RecordEntry entry = RecordEntry::Of(RecordEntryKind::Line);
    entry.line = std::move(text);
    return entry;
}

RecordEntry Acquire(platform::InputDevice device, uint32_t result) {
    RecordEntry entry = RecordEntry::Of(RecordEntryKind::Acquire, result);
    entry.device = device;
    return entry;
}

RecordEntry Window(WindowMessage message) {
    return RecordEntry::Of(RecordEntryKind::Window, uint32_t(message));
}

// A file from ticks of entries, each tick closed by an end unless open.
std::vector<uint8_t> FileOf(const std::vector<std::vector<RecordEntry>>& ticks,
                            const RecordHeader& header = {}, bool lastOpen = false) {
    std::vector<uint8_t> bytes = CRecordEncoder::Header(header);
    CRecordEncoder encoder;
    for (size_t i = 0; i < ticks.size(); ++i) {
        for (const RecordEntry& entry : ticks[i]) {
            const std::vector<uint8_t> more = encoder.Entry(entry);
            bytes.insert(bytes.end(), more.begin(), more.end());
        }
        // With lastOpen only the final end is left out: of three ticks, two are closed and the
        // third stays open, so that a caller can append more bytes to it.
        if (!lastOpen || i + 1 < ticks.size()) {
            bytes.push_back(uint8_t(RecordEntryKind::End));
        }
    }
    return bytes;
}

// The header is read first because the ticks follow it in the bytes. Damage ends the loop without
// a report, so callers check the number of ticks they get back.
std::vector<RecordedTick> TicksOf(const std::vector<uint8_t>& bytes,
                                  RecordHeader* header = nullptr) {
    CRecordDecoder decoder(bytes);
    RecordHeader read;
    EXPECT_FALSE(decoder.Header(read).has_value());
    if (header) {
        *header = read;
    }
    std::vector<RecordedTick> ticks;
    RecordedTick tick;
    RecordDamage damage;
    while (decoder.NextTick(tick, damage) == CRecordDecoder::Next::Tick) {
        // Pushes a copy, since the next call fills the same tick object again.
        ticks.push_back(tick);
    }
    return ticks;
}

void ExpectSame(const RecordEntry& got, const RecordEntry& want) {
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.value, want.value);
    EXPECT_EQ(got.device, want.device);
    EXPECT_EQ(got.keys, want.keys);
    EXPECT_EQ(got.mouse.x, want.mouse.x);
    EXPECT_EQ(got.mouse.y, want.mouse.y);
    EXPECT_EQ(got.mouse.wheel, want.mouse.wheel);
    EXPECT_EQ(got.mouse.buttons, want.mouse.buttons);
    EXPECT_EQ(got.line, want.line);
}

// Tick 0 holds only window messages, tick 1 a pass followed by entries from between passes.
// Several numbers sit at the end of their range, such as the mouse's x at the smallest int32_t and
// its y at the largest. That x is written as a subtraction because 2147483648 does not fit in an
// int.
TEST(RecordFormat, EveryEntryComesBackAsWritten) {
    const std::vector<RecordEntry> before{Window(WindowMessage::ActivateApp),
                                          Window(WindowMessage::SetFocus)};
    // Clock readings jump both ways and across the wrap.
    const std::vector<RecordEntry> pass{
        RecordEntry::Of(RecordEntryKind::Clock, 0xFFFFFFF0u),
        RecordEntry::Of(RecordEntryKind::Clock, 5),
        RecordEntry::Of(RecordEntryKind::Clock, 3),
        RecordEntry::Of(RecordEntryKind::Services, kMostSoundServices),
        RecordEntry::Of(RecordEntryKind::SoundEnd, 7),
        Keys({{57, 0x80}, {1, 0}, {255, 0x80}}),
        RecordEntry::Of(RecordEntryKind::Keyboard, platform::kInputLost),
        Mouse(-2147483647 - 1, 2147483647, -120, 0x80),
        RecordEntry::Of(RecordEntryKind::Mouse, platform::kInputNotAcquired),
        Acquire(platform::InputDevice::Mouse, platform::kInputAccessDenied),
    };
    // The empty line has to come back as an entry of its own, not vanish.
    const std::vector<RecordEntry> after{Line("{\"tick\":3,\"event\":\"robot-hold\"}"),
                                         Window(WindowMessage::Close), Line("")};
    // The two parts are joined without a mark, so the decoder has to find for itself where the
    // pass ends; the sizes checked below show the split.
    std::vector<RecordEntry> tick1 = pass;
    tick1.insert(tick1.end(), after.begin(), after.end());
    const RecordHeader header{{{"Language", std::string("USEnglish")}, {"Game Frequency", -25}},
                              {SaveOrigin::Backup, EncodeEmptySave()}};

    RecordHeader read;
    const std::vector<RecordedTick> ticks = TicksOf(FileOf({before, tick1}, header), &read);

    ASSERT_EQ(read.settings.size(), 2u);
    EXPECT_EQ(read.settings[0].name, "Language");
    EXPECT_EQ(std::get<std::string>(read.settings[0].value), "USEnglish");
    EXPECT_EQ(std::get<int32_t>(read.settings[1].value), -25);
    EXPECT_EQ(read.save, header.save);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_TRUE(ticks[0].pass.empty());
    ASSERT_EQ(ticks[0].between.size(), before.size());
    ASSERT_EQ(ticks[1].pass.size(), pass.size());
    ASSERT_EQ(ticks[1].between.size(), after.size());
    for (size_t i = 0; i < pass.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSame(ticks[1].pass[i], pass[i]);
    }
    for (size_t i = 0; i < after.size(); ++i) {
        ExpectSame(ticks[1].between[i], after[i]);
    }
    EXPECT_FALSE(ticks[1].cut);
}

// A recording made by a run that crashed ends inside a tick: its whole
// entries are kept, so the replay goes as far as the recording did.
TEST(RecordFormat, AFileCutInsideATickKeepsItsWholeEntries) {
    // The final true keeps the third tick open after its clock and services entries, so the two
    // bytes appended below start a line inside it.
    std::vector<uint8_t> bytes = FileOf({{},
                                         {RecordEntry::Of(RecordEntryKind::Clock, 40)},
                                         {RecordEntry::Of(RecordEntryKind::Clock, 80),
                                          RecordEntry::Of(RecordEntryKind::Services, 1)}},
                                        {}, true);
    bytes.push_back(uint8_t(RecordEntryKind::Line));
    bytes.push_back(20); // 20 bytes of a line, none of them there
    const std::vector<RecordedTick> ticks = TicksOf(bytes);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_FALSE(ticks[1].cut);
    // Only the open tick is marked cut. Its two whole entries survive, and between stays empty
    // because the torn line is dropped.
    EXPECT_TRUE(ticks[2].cut);
    ASSERT_EQ(ticks[2].pass.size(), 2u);
    EXPECT_EQ(ticks[2].pass[0].value, 80u);
    EXPECT_TRUE(ticks[2].between.empty());
    // A missing end is not damage, whereas a cut inside the header, tried in DamageCases, is.
    EXPECT_FALSE(CheckRecord(bytes).has_value());
}

// Takes the bytes by value, so the base file stays unchanged for the next case.
std::vector<uint8_t> WithBytes(std::vector<uint8_t> bytes, std::initializer_list<uint8_t> more) {
    bytes.insert(bytes.end(), more);
    return bytes;
}

struct DamageCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // The tick CheckRecord should name; damage in the header counts as tick 0.
    uint32_t tick;
    const char* why;
};

std::vector<DamageCase> DamageCases() {
    // Ticks 0 and 1 are closed, so bytes appended here fall in tick 2. A 0 byte is an end: the
    // unknown entry case writes one first, which closes tick 2 and puts kind 42 in tick 3.
    const std::vector<uint8_t> twoTicks =
        FileOf({{}, {RecordEntry::Of(RecordEntryKind::Clock, 40)}});
    std::vector<uint8_t> badMagic = twoTicks;
    badMagic[0] = 'X';
    std::vector<uint8_t> version = twoTicks;
    // Byte 8 is the first after the magic and the low byte of the two-byte version.
    version[8] = 1;
    // Magic, version, the number of settings, none, and no save.
    const std::vector<uint8_t> bare = CRecordEncoder::Header({});
    const size_t countAt = kRecordMagic.size() + 2;
    // The cases below overwrite bytes by offset, so this pins the layout they count on: the number
    // of settings, then one byte that says there is no save.
    EXPECT_EQ(bare.size(), countAt + 2);
    std::vector<uint8_t> manySettings = bare;
    // One over the limit, with no settings behind it. The complaint expected is about the number
    // and not about missing bytes, so the count has to be checked before the settings are read.
    manySettings[countAt] = uint8_t(kMostRecordSettings + 1);
    std::vector<uint8_t> longName = bare;
    longName[countAt] = 1;
    // Overwrites the byte that stood for no save, which is now read as the length of a name whose
    // bytes are not there.
    longName[countAt + 1] = uint8_t(kMostSettingNameBytes + 1);
    std::vector<uint8_t> cutHeader = CRecordEncoder::Header({{{"Language", std::string("x")}}, {}});
    // Without a save the header's last byte is the one that says so; dropping it leaves the
    // setting whole and the header short.
    cutHeader.pop_back();
    const std::string empty = EncodeEmptySave();
    std::vector<uint8_t> saveAt = bare;
    // Makes room for the cases to append their own save byte. Numbers are stored seven bits to a
    // byte, lowest first, with the top bit set while more follow: 0x89, 0x2D is 9 + 45 * 128 =
    // 5769, one over the bound.
    saveAt.pop_back();
    std::vector<uint8_t> cutSave = CRecordEncoder::Header({{}, {SaveOrigin::Save, empty}});
    cutSave.pop_back();
    std::string damagedBytes = empty;
    // The explicit length of 4 is needed because a plain C string would end at the first zero
    // byte. The save keeps its size, so it is refused for its marker and not for its length.
    damagedBytes.replace(0, 4, std::string("\7\0\0\0", 4));
    // The appended numbers work the same way: 0x81, 0x02 is 1 + 2 * 128 = 257, 0x81, 0x20 is 1 +
    // 32 * 128 = 4097, and 0xE9, 0x07 is 105 + 7 * 128 = 1001. Four 0xFF bytes give 28 bits, which
    // leaves four for the fifth byte; 0x1F has five, so that number needs 33.
    return {
        {"bad magic", badMagic, 0, "not a recorded game"},
        {"empty file", {}, 0, "not a recorded game"},
        {"wrong version", version, 0, "version 1, this game reads version 2"},
        {"header cut short", cutHeader, 0, "header is cut short"},
        {"too many settings", manySettings, 0, "17 settings"},
        {"setting name too long", longName, 0, "65 bytes long"},
        {"unknown save file", WithBytes(saveAt, {4}), 0, "saved game's file 4 is unknown"},
        {"save over the bound", WithBytes(saveAt, {1, 0x89, 0x2D}), 0,
         "saved game's size is 5769, more than 5768"},
        {"save cut short", cutSave, 0, "header is cut short"},
        {"damaged save", CRecordEncoder::Header({{}, {SaveOrigin::Install, damagedBytes}}), 0,
         "the saved game it holds is damaged: marker is 7"},
        {"keys over 256", WithBytes(twoTicks, {2, 0, 0x81, 0x02}), 2, "keys changed is 257"},
        {"line over the bound", WithBytes(twoTicks, {8, 0x81, 0x20}), 2, "length is 4097"},
        {"services over the bound", WithBytes(twoTicks, {6, 0xE9, 0x07}), 2,
         "sound services is 1001"},
        {"number over 32 bits", WithBytes(twoTicks, {1, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}), 2,
         "does not fit in 32 bits"},
        {"unknown entry", WithBytes(twoTicks, {0, 42}), 3, "entry kind 42"},
        {"unknown window message", WithBytes(twoTicks, {7, 6}), 2, "window message 6"},
        {"unknown device", WithBytes(twoTicks, {4, 2, 0}), 2, "input device 2"},
        {"too many entries in a tick",
         [&] {
             std::vector<uint8_t> bytes = twoTicks;
             // Room for 65537 entries of two bytes, a kind and a count of 0. The loop then sets
             // the kind on every other byte; left at 0, those bytes would read as ends of ticks.
             bytes.insert(bytes.end(), 2 * (kMostTickEntries + 1), 0);
             for (size_t i = twoTicks.size(); i < bytes.size(); i += 2) {
                 bytes[i] = uint8_t(RecordEntryKind::Services);
             }
             return bytes;
         }(),
         2, "more than 65536 entries"},
        {"a pass before the first tick", FileOf({{RecordEntry::Of(RecordEntryKind::Clock, 1)}}), 0,
         "before the first tick it holds the clock"},
    };
}

TEST(RecordFormat, DamageIsToldWithItsTick) {
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<RecordDamage> damage = CheckRecord(c.bytes);
        // An assertion, as the lines below dereference the damage.
        ASSERT_TRUE(damage.has_value());
        EXPECT_EQ(damage->tick, c.tick);
        EXPECT_NE(damage->why.find(c.why), std::string::npos) << damage->why;
    }
}

} // namespace
