#include "play/BumperStrategy.h"

#include "activities/bumper/BumperStage.h"

#include <algorithm>
#include <cmath>

namespace {

// The car covers a tenth of the way to the pointer, counting 100 pixels at
// most: a pointer this far ahead keeps it at full speed.
constexpr double kStride = 100;
// Above the first row of balloons by more than their reach.
constexpr InputPoint kParking{320, 70};

} // namespace

void CBumperStrategy::Decide(CRobot& robot, const CMouseControl*, ActivityStage& stage,
                             RobotAim aim) {
    auto* bumper = dynamic_cast<BumperStage*>(&stage);
    if (bumper == nullptr || stage.m_state != kStagePlaying) {
        robot.Wait(1);
        return;
    }
    if (aim == RobotAim::Lose) {
        robot.MoveToPoint(kParking, 1);
        return;
    }
    const bumper::Car& car = bumper->CarAt(BumperStage::kPlayer);
    double best = 1e9;
    bumper::Vec target = bumper::kArenaMiddle;
    for (int cell = 0; cell < bumper::kCells; ++cell) {
        const BumperStage::Balloon& balloon = bumper->Cell(cell);
        if (!balloon.active || balloon.state == BumperStage::kBursting) {
            continue;
        }
        const double distance = std::hypot(balloon.x - car.x, balloon.y - car.y);
        if (distance < best) {
            best = distance;
            target = {balloon.x, balloon.y};
        }
    }
    const double dx = target.x - car.x;
    const double dy = target.y - car.y;
    const double length = std::max(1.0, std::hypot(dx, dy));
    const double reach = std::max(kStride, length);
    const InputPoint point{int32_t(std::clamp(car.x + dx / length * reach, 0.0, 639.0)),
                           int32_t(std::clamp(car.y + dy / length * reach, 0.0, 479.0))};
    robot.MoveToPoint(point, 1);
}
