// The game's events, for the game log: one JSON object per event, reported
// through one sink that the floor above installs. With no sink an event is
// neither built nor written.
#pragma once

#include "core/JsonBuilder.h"

#include <functional>
#include <string>
#include <string_view>

// One event: its name, then members in the order added. Made while no sink
// is installed, it stays empty and adding to it costs nothing.
class CGameEvent : public CJsonMembers<CGameEvent> {
public:
    explicit CGameEvent(std::string_view name);

private:
    friend void EmitGameEvent(const CGameEvent& event);

    // {"tick":N,"event":"name",<members>}
    std::string Line(uint32_t tick) const;

    std::string m_name;
    bool m_wanted;
};

// Receives each finished line, without a line break, on the thread that
// emitted it, one line at a time. It must not emit events itself.
using GameEventSink = std::function<void(std::string_view line)>;

// An empty sink removes the installed one; once this returns the old sink is
// no longer called.
void SetGameEventSink(GameEventSink sink);
// Whether a sink is installed: callers building members that cost something
// (arrays, nested objects) ask first.
bool GameEventsWanted();
// Writes the event at the current tick, when a sink is installed.
void EmitGameEvent(const CGameEvent& event);
