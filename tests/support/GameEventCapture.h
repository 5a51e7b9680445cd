// The game's event lines collected in memory while alive, in place of the
// game log.
#pragma once

#include "core/GameEvent.h"

#include <string>
#include <vector>

namespace test {

class GameEventCapture {
public:
    GameEventCapture() {
        SetGameEventSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~GameEventCapture() { SetGameEventSink({}); }
    GameEventCapture(const GameEventCapture&) = delete;
    GameEventCapture& operator=(const GameEventCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

} // namespace test
