/*
 * Parses each line the game's event sink delivers into a LogEvent and appends it to one list
 * shared by the whole test program. The sink is set during static initialisation, so events flow
 * in from then on. Nothing here clears the list: a test notes its size before acting and passes
 * that index to the two query functions, which look only at later entries.
 */
#include "RecordingLog.h"

#include "board/BoardData.h"
#include "core/GameEvent.h"
#include "support/JsonValue.h"

#include <algorithm>

namespace test {

// The list is built on first call, so an event logged during another file's static initialisation
// still finds it ready.
std::vector<LogEvent>& BoardLogEvents() {
    static std::vector<LogEvent> events;
    return events;
}

std::vector<int32_t> SpeechKindsFrom(size_t first) {
    std::vector<int32_t> kinds;
    const std::vector<LogEvent>& events = BoardLogEvents();
    for (size_t i = first; i < events.size(); ++i) {
        if (events[i].what == "speech") {
            kinds.push_back(events[i].a);
        }
    }
    return kinds;
}

// first must not exceed the number of events, since the iterator is moved on by it unchecked;
// equal to the size gives 0.
size_t CountEvents(const std::string& what, size_t first) {
    const std::vector<LogEvent>& events = BoardLogEvents();
    return size_t(std::count_if(events.begin() + ptrdiff_t(first), events.end(),
                                [&](const LogEvent& event) { return event.what == what; }));
}

} // namespace test

namespace {

// The id is the name's index in kColours; a name that matches no entry gives -1.
int32_t ColourId(const test::JsonValue& name) {
    const auto found = std::ranges::find(kColours, name.text, &ColourInfo::name);
    return found == kColours.end() ? -1 : int32_t(found - kColours.begin());
}

// A flag becomes 1 or 0, so a true passed_start is stored as c = 1; other numbers lose their
// fraction.
int32_t Number(const test::JsonValue& value) {
    return value.kind == test::JsonValue::Kind::Bool ? int32_t(value.boolean)
                                                     : int32_t(value.number);
}

// Each event line, read back into the fields the tests compare.
void Record(std::string_view line) {
    const test::JsonValue event = test::ParseJson(line);
    const std::string& what = event["event"].text;
    test::LogEvent record{what, 0, 0, 0, {}, -1};
    const auto fields = [&](const char* a, const char* b = "", const char* c = "") {
        record.a = Number(event[a]);
        record.b = Number(event[b]);
        record.c = Number(event[c]);
    };
    if (what == "roll") {
        fields("value");
    } else if (what == "move") {
        fields("from", "to", "passed_start");
    } else if (what == "land") {
        fields("square");
    } else if (what == "buy") {
        fields("square", "price");
    } else if (what == "payment") {
        record.a = ColourId(event["to"]);
        record.b = Number(event["amount"]);
        record.c = Number(event["paid"]);
        record.colour = ColourId(event["payer"]);
    } else if (what == "reward") {
        fields("amount");
        record.text = event["why"].text;
    } else if (what == "speech") {
        fields("kind");
        record.text = event["line"].text;
    } else if (what == "activity_start") {
        fields("level", "board_run");
        record.text = event["activity"].text;
    } else if (what == "level_end" || what == "activity_end") {
        fields("level");
        record.b = event["result"].text == "won" ? 1 : 0;
        record.text = event["activity"].text;
    } else if (what == "card") {
        fields("id", "square");
        record.text = event["type"].text;
    }
    // A payment already carries its payer here. Whatever is still at -1, including a payment whose
    // payer matched no colour, takes the colour of the event's player.
    if (record.colour == -1) {
        record.colour = ColourId(event["player"]);
    }
    test::BoardLogEvents().push_back(std::move(record));
}

// The board's events reach the tests through the game's own event sink for
// the whole test program.
const bool s_recording = [] {
    SetGameEventSink(Record);
    return true;
}();

} // namespace
