#include "RecordingLog.h"

#include "board/BoardLog.h"
#include "board/BoardModel.h"

#include <algorithm>

namespace test {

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

size_t CountEvents(const std::string& what, size_t first) {
    const std::vector<LogEvent>& events = BoardLogEvents();
    return size_t(std::count_if(events.begin() + ptrdiff_t(first), events.end(),
                                [&](const LogEvent& event) { return event.what == what; }));
}

} // namespace test

namespace {

void Record(std::string what, int32_t a = 0, int32_t b = 0, int32_t c = 0, std::string text = {},
            int32_t colour = -1) {
    test::BoardLogEvents().push_back({std::move(what), a, b, c, std::move(text), colour});
}

} // namespace

void LogGameStart(const BoardModel&) {
    Record("game_start");
}
void LogTurn(const BoardModel& model) {
    Record("turn", model.m_currentPlayer);
}
void LogRoll(const Player& player, int32_t value) {
    Record("roll", value, 0, 0, "", player.colour);
}
void LogMove(const Player& player, int32_t from, int32_t to, bool passedStart) {
    Record("move", from, to, passedStart ? 1 : 0, "", player.colour);
}
void LogLand(const Player& player, int32_t square) {
    Record("land", square, 0, 0, "", player.colour);
}
void LogBuy(const Player& player, int32_t square, int32_t price) {
    Record("buy", square, price, 0, "", player.colour);
}
void LogPayment(const Player& payer, const Player* to, int32_t amount, int32_t paid) {
    Record("payment", to != nullptr ? to->colour : -1, amount, paid, "", payer.colour);
}
void LogReward(const Player& player, int32_t amount, std::string_view why) {
    Record("reward", amount, 0, 0, std::string(why), player.colour);
}
void LogSpeech(int32_t kind, std::string_view) {
    Record("speech", kind);
}
void LogGameEnd(const BoardModel&) {
    Record("game_end");
}
