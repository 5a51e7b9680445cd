// How the robot plays an activity: one strategy per activity type, which
// may read the stage's state to steer, chosen by the board's strategy while
// an activity runs. An activity adds its strategy to the table in
// ActivityStrategy.cpp.
#pragma once

#include "play/PlaySettings.h"
#include "play/Robot.h"

#include <memory>

class ActivityStage;

class IActivityStrategy {
public:
    virtual ~IActivityStrategy() = default;
    // Called when the robot has nothing left to do while stage is the scene,
    // with its click map (nullptr when there is none). aim says whether to
    // play to win or to lose. Queuing nothing asks again at the next tick.
    virtual void Decide(CRobot& robot, const CMouseControl* map, ActivityStage& stage,
                        RobotAim aim) = 0;
};

// None for a type without a strategy: the robot then waits for the clock.
std::unique_ptr<IActivityStrategy> MakeActivityStrategy(int32_t type);
