/*
 * Turns queued actions into small mouse changes, at most one per Step, so the game reads the mouse
 * between any two of them. Step carries on the gesture under way or has StartNext take the next
 * action, asking the strategy when the queue is empty. Plan turns that action into counts of
 * ticks, and Advance spends them.
 */
#include "play/Robot.h"

#include "core/GameEvent.h"
#include "platform/Input.h"
#include "play/ClickTarget.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kLeftButton = 0;

} // namespace

CRobot::CRobot(const RobotSettings& settings, std::unique_ptr<IRobotStrategy> strategy)
    : m_settings(settings), m_strategy(std::move(strategy)) {
    m_random.Seed(settings.seed);
}

void CRobot::MoveToArea(const CMouseControl& map, int area) {
    // The map is kept by name, since another may be in play when the action's turn comes; Plan
    // compares the names then.
    m_queue.emplace_back(MoveTo{map.MapName(), area});
}

void CRobot::MoveToPoint(InputPoint target, uint32_t ticks) {
    // With no move ticks the gesture would count as done at once and the pointer would stay put.
    m_queue.emplace_back(MoveToPixel{target, std::max(ticks, 1u)});
}

void CRobot::Click() {
    HoldButton(kClickTicks);
}

void CRobot::ClickArea(const CMouseControl& map, int area) {
    MoveToArea(map, area);
    Click();
}

void CRobot::HoldButton(uint32_t ticks) {
    m_queue.emplace_back(Hold{ticks});
}

void CRobot::Wait(uint32_t ticks) {
    m_queue.emplace_back(Pause{ticks});
}

void CRobot::Step(const CMouseControl* map) {
    const uint32_t reads = MouseReadCount();
    // An unchanged count means the game has not read the mouse since the last step that acted; a
    // press and its release fed without a read between them might go unseen.
    if (reads == m_seenReads) {
        return;
    }
    m_seenReads = reads;
    const bool underWay = !m_gesture.Done() || m_buttonDown;
    if (underWay || StartNext(map)) {
        Advance();
    }
}

bool CRobot::StartNext(const CMouseControl* map) {
    if (m_queue.empty()) {
        m_strategy->Decide(*this, map);
        if (m_queue.empty()) {
            return false;
        }
    }
    const Action action = std::move(m_queue.front());
    m_queue.pop_front();
    const std::optional<Gesture> gesture = Plan(action, map);
    if (!gesture) {
        // The rest was queued for the same plan: a click kept after its move was dropped would
        // land wherever the pointer happens to be.
        m_queue.clear();
        return false;
    }
    m_gesture = *gesture;
    return true;
}

std::optional<CRobot::Gesture> CRobot::Plan(const Action& action, const CMouseControl* map) {
    if (const auto* move = std::get_if<MoveTo>(&action)) {
        if (!map || map->MapName() != move->map) {
            return std::nullopt;
        }
        const std::optional<InputPoint> target = PickPixelOf(*map, move->area, m_random);
        if (!target) {
            return std::nullopt;
        }
        // Both ends count: 6 - 3 + 1 = 4 remainders, 0 to 3, give moves of 3 to 6 ticks.
        const uint32_t span = kMostMoveTicks - kFewestMoveTicks + 1;
        EmitGameEvent(CGameEvent("robot-move")
                          .Add("map", move->map)
                          .Add("area", move->area)
                          .Add("x", target->x)
                          .Add("y", target->y));
        return Gesture{.target = *target, .moveTicks = kFewestMoveTicks + m_random.Next() % span};
    }
    if (const auto* move = std::get_if<MoveToPixel>(&action)) {
        return Gesture{.target = move->target, .moveTicks = move->ticks};
    }
    if (const auto* hold = std::get_if<Hold>(&action)) {
        EmitGameEvent(CGameEvent("robot-hold").Add("ticks", hold->ticks));
        return Gesture{.holdTicks = hold->ticks, .idleTicks = kAfterHoldTicks};
    }
    return Gesture{.idleTicks = std::get<Pause>(action).ticks};
}

// One change per tick: a share of the way to the target (the rest on the
// last tick, so the pointer lands exactly), then the button, then nothing.
void CRobot::Advance() {
    if (m_gesture.moveTicks > 0) {
        // The share is taken afresh from where the pointer is now: 10 pixels in 3 ticks go as 3,
        // then 7 / 2 = 3, then 4.
        const InputPoint at = GetMousePosition();
        const auto ticks = int32_t(m_gesture.moveTicks--);
        platform::FeedMouseMotion((m_gesture.target.x - at.x) / ticks,
                                  (m_gesture.target.y - at.y) / ticks);
    } else if (m_gesture.holdTicks > 0) {
        // A click of 2 ticks is pressed on the first step and kept down on the second; the third,
        // with holdTicks at 0, releases, and 3 idle ones follow, six steps in all.
        if (!m_buttonDown) {
            platform::FeedMouseButton(kLeftButton, true);
            m_buttonDown = true;
        }
        --m_gesture.holdTicks;
    } else if (m_buttonDown) {
        platform::FeedMouseButton(kLeftButton, false);
        m_buttonDown = false;
    } else if (m_gesture.idleTicks > 0) {
        --m_gesture.idleTicks;
    }
}
