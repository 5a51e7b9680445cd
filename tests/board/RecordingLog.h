// The board's game log as the tests read it: every event the board reports,
// in order, taken from the game's event sink.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct LogEvent {
    std::string what; // "turn", "roll", "move", "land", "buy", "payment", "reward", "speech", ...
    int32_t a = 0;    // roll: value; move: from; land, buy: square; reward: amount; speech: kind;
                      // payment: payee colour (-1 the bank); card: id; activity_start,
                      // level_end: level from 1
    int32_t b = 0;    // move: to; buy: price; payment: amount; card: square; activity_start:
                      // board run; level_end, activity_end: 1 won, 0 lost
    int32_t c = 0;    // move: passed start; payment: paid
    std::string text; // reward: why; card: type; speech: the line, empty when none was chosen;
                      // activity_start, level_end, activity_end: the activity
    int32_t colour = -1;
};

std::vector<LogEvent>& BoardLogEvents();

// The kinds of the speech requests logged since entry first.
std::vector<int32_t> SpeechKindsFrom(size_t first);
size_t CountEvents(const std::string& what, size_t first = 0);

} // namespace test
