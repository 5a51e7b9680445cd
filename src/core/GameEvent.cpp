#include "core/GameEvent.h"

#include "core/TickCounter.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace {

struct SinkSlot {
    std::mutex mutex;
    GameEventSink sink;
};

// Never destroyed, so a sink removed while the process exits still finds it.
SinkSlot& Slot() {
    static auto* slot = new SinkSlot;
    return *slot;
}

// Fast path: with no sink, an event costs one atomic load.
std::atomic<bool> s_wanted{false};

} // namespace

CGameEvent::CGameEvent(std::string_view name) : m_wanted(GameEventsWanted()) {
    SetBuilding(m_wanted);
    if (m_wanted) {
        m_name = name;
    }
}

std::string CGameEvent::Line(uint32_t tick) const {
    std::string line = "{\"tick\":";
    AppendJsonInteger(line, tick);
    line += ",\"event\":";
    AppendJsonString(line, m_name);
    if (!Members().empty()) {
        line += ',';
        line += Members();
    }
    line += '}';
    return line;
}

void SetGameEventSink(GameEventSink sink) {
    SinkSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.sink = std::move(sink);
    s_wanted.store(bool(slot.sink), std::memory_order_release);
}

bool GameEventsWanted() {
    return s_wanted.load(std::memory_order_acquire);
}

void EmitGameEvent(const CGameEvent& event) {
    // An event begun before the sink came holds none of its members.
    if (!event.m_wanted || !GameEventsWanted()) {
        return;
    }
    const std::string line = event.Line(GetTickCounter());
    SinkSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (slot.sink) {
        slot.sink(line);
    }
}
