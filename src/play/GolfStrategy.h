// How the robot plays the mini golf: it clicks just after the dial has
// passed a target, so that the shot settles on the next one; to win, when
// that one is an obstacle open to the ball, to lose, when it is a flag.
#pragma once

#include "play/ActivityStrategy.h"

class CGolfStrategy : public IActivityStrategy {
public:
    void Decide(CRobot& robot, const CMouseControl* map, ActivityStage& stage,
                RobotAim aim) override;
};
