// A player for tests and studies that acts through the same input path as a
// person: it moves the pointer and presses the left button by feeding the
// platform layer's mouse. It follows a queue of intended actions, which its
// strategy fills whenever the queue runs dry, and draws every choice from its
// own generator, so one seed decides a whole run.
#pragma once

#include "core/Random.h"
#include "input/InputDevices.h"
#include "input/MouseControl.h"
#include "play/PlaySettings.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>

class CRobot;

// How the robot chooses what to do; it may read any of the game's state.
class IRobotStrategy {
public:
    virtual ~IRobotStrategy() = default;
    // Called when the robot has nothing left to do, with the click map of the
    // screen being played (nullptr when there is none). Queuing nothing asks
    // again at the next tick.
    virtual void Decide(CRobot& robot, const CMouseControl* map) = 0;
};

class CRobot {
public:
    // A tick here is one in which the game read the mouse: the robot feeds
    // the next change only once the game has seen the last one.
    static constexpr uint32_t kClickTicks = 2;     // the button down, so an Update sees it
    static constexpr uint32_t kAfterHoldTicks = 3; // the button up before anything else
    static constexpr uint32_t kFewestMoveTicks = 3;
    static constexpr uint32_t kMostMoveTicks = 6;

    CRobot(const RobotSettings& settings, std::unique_ptr<IRobotStrategy> strategy);

    // Queue an action. A move names the map and the area; when its turn
    // comes it picks a pixel of that area and takes the pointer there over a
    // few ticks. Should the map then no longer be the one played, or hold no
    // such area, the plan is out of date: the queue is dropped and the
    // strategy asked again.
    void MoveToArea(const CMouseControl& map, int area);
    // Takes the pointer to a screen point over ticks ticks (at least one),
    // on any screen: for activities that follow the mouse.
    void MoveToPoint(InputPoint target, uint32_t ticks);
    // Presses the left button where the pointer is and releases it.
    void Click();
    // A move to the area and a click.
    void ClickArea(const CMouseControl& map, int area);
    // Holds the left button down for ticks ticks (to skip a film, say).
    void HoldButton(uint32_t ticks);
    void Wait(uint32_t ticks);

    // Once after every tick, on the thread that runs ticks. map is the click
    // map of the screen being played, or nullptr.
    void Step(const CMouseControl* map);

    const RobotSettings& Settings() const { return m_settings; }
    // For the strategy's own choices as well.
    CRanrotW& Random() { return m_random; }

private:
    struct MoveTo {
        std::string map;
        int area;
    };
    struct MoveToPixel {
        InputPoint target;
        uint32_t ticks;
    };
    struct Hold {
        uint32_t ticks;
    };
    struct Pause {
        uint32_t ticks;
    };
    using Action = std::variant<MoveTo, MoveToPixel, Hold, Pause>;

    // What is left of the action under way, phase by phase.
    struct Gesture {
        InputPoint target{};
        uint32_t moveTicks = 0; // the pointer heads for target
        uint32_t holdTicks = 0; // the button is down; pressed on the first
        uint32_t idleTicks = 0; // after the release, if any
        bool Done() const { return moveTicks == 0 && holdTicks == 0 && idleTicks == 0; }
    };

    bool StartNext(const CMouseControl* map);
    std::optional<Gesture> Plan(const Action& action, const CMouseControl* map);
    void Advance();

    RobotSettings m_settings;
    std::unique_ptr<IRobotStrategy> m_strategy;
    CRanrotW m_random;
    std::deque<Action> m_queue;
    Gesture m_gesture;
    bool m_buttonDown = false;
    uint32_t m_seenReads = 0; // MouseReadCount at the last step that acted
};
