// The robot's way through the board game: in each state it clicks what a
// person would (the die, the destination, a note that fits, the colours it
// was told to play), and now and then something a child might (a wrong
// square, a note too large, the presenter, the exit sign, a free run of an
// activity), so those paths run too. It acts only where a person is to act;
// in an activity the activity's own strategy plays.
#pragma once

#include "play/ActivityStrategy.h"
#include "play/Robot.h"

#include <memory>

class CBoardStrategy : public IRobotStrategy {
public:
    void Decide(CRobot& robot, const CMouseControl* map) override;

private:
    // While an activity runs, its strategy plays; made when its run starts.
    void PlayActivity(CRobot& robot, const CMouseControl* map);

    const void* m_stage = nullptr; // the run m_activity was made for
    std::unique_ptr<IActivityStrategy> m_activity;
};
