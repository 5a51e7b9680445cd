// How the robot drives the bumper cars: to win, the pointer always a full
// stride ahead of its car towards the nearest balloon still waiting; to
// lose, the car parked at the top wall, out of every balloon's reach.
#pragma once

#include "play/ActivityStrategy.h"

class CBumperStrategy : public IActivityStrategy {
public:
    void Decide(CRobot& robot, const CMouseControl* map, ActivityStage& stage,
                RobotAim aim) override;
};
