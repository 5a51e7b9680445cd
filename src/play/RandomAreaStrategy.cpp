/*
 * Clicks an area picked with the robot's own random numbers, treating a null map as one without
 * areas.
 */
#include "play/RandomAreaStrategy.h"

#include "play/ClickTarget.h"

void CRandomAreaStrategy::Decide(CRobot& robot, const CMouseControl* map) {
    const std::vector<int> areas = map ? AreasOf(*map) : std::vector<int>{};
    if (areas.empty()) {
        robot.Wait(kIdleTicks);
        return;
    }
    robot.ClickArea(*map, areas[robot.Random().Next() % areas.size()]);
}
