// The robot's way through the board game: in each state it clicks what a
// person would (the die, the destination, a note that fits, the colours it
// was told to play), and now and then something a child might (a wrong
// square, a note too large, the presenter, the exit sign), so those paths
// run too. It acts only where a person is to act. At the end of a game it
// plays again until it has played the games it was told to, then watches
// the credits to their end.
#pragma once

#include "play/Robot.h"

class CBoardStrategy : public IRobotStrategy {
public:
    void Decide(CRobot& robot, const CMouseControl* map) override;

private:
    uint32_t m_gamesEnded = 0;
    bool m_atGameEnd = false; // the winner dialog was up at the last decision
};
