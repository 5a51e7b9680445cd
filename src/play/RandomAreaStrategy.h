// The robot's strategy that knows no game: it clicks an area of the current
// click map, chosen at random, and waits while there is nothing to click.
#pragma once

#include "play/Robot.h"

class CRandomAreaStrategy : public IRobotStrategy {
public:
    static constexpr uint32_t kIdleTicks = 10;

    void Decide(CRobot& robot, const CMouseControl* map) override;
};
