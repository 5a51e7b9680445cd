// How the robot steers the haunted house's vacuum cleaner: to win, the
// pointer a full reach ahead of the hoover towards the nearest drifting
// ghost, through the doorways when the ghost is in another room; to lose,
// the hoover parked in a corner the ghosts flee from.
#pragma once

#include "play/ActivityStrategy.h"

class CHouseStrategy : public IActivityStrategy {
public:
    void Decide(CRobot& robot, const CMouseControl* map, ActivityStage& stage,
                RobotAim aim) override;
};
