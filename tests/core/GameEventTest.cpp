// The game's event lines: JSON text escaped and in the order built, the
// exact line a sink receives, and nothing built or sent without a sink.
#include "core/GameEvent.h"

#include "core/TickCounter.h"
#include "support/GameEventCapture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Reads the counter at the moment of the call, so it must run before the counter moves on from the
// tick the event was sent at. The text stops after the colon: the test appends the quoted name,
// any fields and the closing brace.
std::string TickPrefix() {
    return "{\"tick\":" + std::to_string(GetTickCounter()) + ",\"event\":";
}

TEST(JsonString, EscapesWhatJsonRequiresAndReadsBadUtf8AsLatin1) {
    const struct {
        // A std::string and not a C pointer, because one case holds a zero byte: with the s suffix
        // "a\0b\x01\x1f" keeps its five bytes, where a plain literal would end after "a".
        std::string text;
        const char* json;
    } cases[] = {
        {"red", R"("red")"},
        {"", R"("")"},
        {R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"a\0b\x01\x1f"s, R"("a\u0000b\u0001\u001f")"},
        {"\x7f/", "\"\x7f/\""},
        {"M\xc3\xb8ller \xe2\x82\xac \xf0\x9f\x8e\xa0",
         "\"M\xc3\xb8ller \xe2\x82\xac \xf0\x9f\x8e\xa0\""},
        {"K\xe5re", R"("K\u00e5re")"},                         // Latin-1
        {"end\xc3", R"("end\u00c3")"},                         // cut short
        {"\xc3(", R"("\u00c3(")"},                             // no continuation
        {"\xc0\xaf", R"("\u00c0\u00af")"},                     // overlong
        {"\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},           // a surrogate
        {"\xf4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"}, // past U+10FFFF
        {"\xe2\x82", R"("\u00e2\u0082")"},
    };
    for (const auto& c : cases) {
        std::string out;
        // Appends to what out already holds, so each case starts with an empty string.
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, c.json) << c.json;
    }
}

TEST(JsonBuilders, KeepTheOrderAddedAndTellValueKindsApart) {
    const CJsonObject money = CJsonObject().Add("red", 30).Add("yellow", 0).Add("blue", -5);
    // Text is called on a const object, so the closing brace belongs to its result and is no step
    // the caller must remember.
    EXPECT_EQ(money.Text(), R"({"red":30,"yellow":0,"blue":-5})");
    // A text literal is a string, never a bool; 0 is a number, never a pointer.
    const CJsonObject kinds = CJsonObject()
                                  .Add("name", "red")
                                  .Add("zero", 0)
                                  .Add("yes", true)
                                  .Add("no", false)
                                  .Add("big", uint32_t{4294967295u})
                                  .Add("low", int64_t{-9223372036854775807 - 1})
                                  .Add("area", uint8_t{7})
                                  .AddNull("none")
                                  .Add("we\"ird", std::string("tab\there"));
    // The extremes show that no value is narrowed on its way to text: 4294967295 would turn into
    // -1 as a signed 32-bit number, and the uint8_t 7 would become a control character if written
    // as a char. Keys are escaped like values.
    EXPECT_EQ(kinds.Text(),
              R"({"name":"red","zero":0,"yes":true,"no":false,"big":4294967295,)"
              R"("low":-9223372036854775808,"area":7,"none":null,"we\"ird":"tab\there"})");
    // A nested object goes in as JSON, while both kinds of text are quoted and escaped.
    const CJsonArray list = CJsonArray()
                                .Add("red")
                                .Add(std::string_view("b\"lue"))
                                .Add(3)
                                .Add(CJsonObject().Add("ride", "wheel"));
    EXPECT_EQ(list.Text(), R"(["red","b\"lue",3,{"ride":"wheel"}])");
    EXPECT_EQ(CJsonArray().Text(), "[]");
    EXPECT_EQ(CJsonObject().Text(), "{}");
}

TEST(GameEvent, TheSinkReceivesOneFinishedLinePerEvent) {
    // The capture is the sink from its construction on, so it has to stand before the first event
    // is begun.
    test::GameEventCapture sink;
    ASSERT_TRUE(GameEventsWanted());
    EmitGameEvent(CGameEvent("roll").Add("player", "red").Add("value", 4));
    EmitGameEvent(CGameEvent("start"));
    // AddRaw takes finished JSON and puts it in without quotes or escaping; through Add the same
    // text would arrive as one quoted string.
    EmitGameEvent(CGameEvent("pay")
                      .Add("from", "blue")
                      .AddRaw("money", CJsonObject().Add("red", 12).Add("blue", 3).Text())
                      .AddRaw("players", CJsonArray().Add("red").Add("blue").Text())
                      .AddNull("booth")
                      .Add("bankrupt", false));
    // Moves the tick between events, so a line carrying anything but its own tick shows up.
    AdvanceTickCounter();
    EmitGameEvent(CGameEvent("q\"uote\n"));
    // The counter has moved once since the first three events. If they went out at tick 7 it now
    // reads 8: they are expected with 7 and the last line, through TickPrefix, with 8.
    const std::string tick = std::to_string(GetTickCounter() - 1);
    const std::vector<std::string> expected = {
        "{\"tick\":" + tick + R"(,"event":"roll","player":"red","value":4})",
        "{\"tick\":" + tick + R"(,"event":"start"})",
        "{\"tick\":" + tick +
            R"(,"event":"pay","from":"blue","money":{"red":12,"blue":3},"players":["red","blue"],)"
            R"("booth":null,"bankrupt":false})",
        TickPrefix() + R"("q\"uote\n"})",
    };
    EXPECT_EQ(sink.Lines(), expected);
}

TEST(GameEvent, WithoutASinkNothingIsBuiltOrSent) {
    // Holds only if no earlier test left a sink behind.
    EXPECT_FALSE(GameEventsWanted());
    // Adding to an event begun without a sink is allowed and has no effect that can be seen.
    CGameEvent early("early");
    early.Add("value", 1);
    {
        test::GameEventCapture sink;
        // Begun before the sink came, it holds nothing worth sending.
        EmitGameEvent(early);
        EmitGameEvent(CGameEvent("late").Add("value", 2));
        EXPECT_EQ(sink.Lines(), std::vector<std::string>{TickPrefix() + R"("late","value":2})"});
    }
    // The capture's destructor took the sink away at the end of the block.
    EXPECT_FALSE(GameEventsWanted());
    EmitGameEvent(CGameEvent("after")); // no sink: no call, no crash
    // A new sink gets nothing that was sent before it came; events are not kept for later.
    test::GameEventCapture later;
    EXPECT_TRUE(later.Lines().empty());
}

} // namespace
