// How the robot flies the helicopter: to win, after the nearest bag still
// aboard a tug that is not about to sink, leading it by the tug's speed,
// and the hook lowered once the helicopter is over it; to lose, hovering
// without ever lowering the hook.
#pragma once

#include "play/ActivityStrategy.h"

class CHeliStrategy : public IActivityStrategy {
public:
    void Decide(CRobot& robot, const CMouseControl* map, ActivityStage& stage,
                RobotAim aim) override;
};
