#include "play/HeliStrategy.h"

#include "activities/ActivityActors.h"
#include "activities/heli/HeliStage.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using heli::Box;

// The helicopter covers a twentieth of the way to the pointer per tick.
constexpr double kPointerLead = 20;
constexpr double kTopSpeed = 10;
constexpr double kCatchUp = 0.3;
// Close enough to lower the hook: it stays down two seconds while the
// helicopter keeps following the bag.
constexpr double kLowerWithin = 14;
// The pointer stays above the exit sign and the presenter at the bottom.
constexpr int32_t kLowestPointer = 400;
constexpr int32_t kHighestPointer = 60;
constexpr InputPoint kHover{320, 300};
// The catching box lies this far below the helicopter's anchor.
constexpr double kHookBelow = 28;

struct Target {
    double x;
    double y;
    double vx; // the tug's speed, pixels per tick
};

double Centre(int32_t a, int32_t b) {
    return (a + b) / 2.0;
}

std::optional<Target> NearestBag(const HeliStage& stage) {
    std::optional<Target> best;
    double bestDistance = 1e9;
    for (int slot = 0; slot < heli::kSlots; ++slot) {
        const HeliStage::Tug& tug = stage.Slot(slot);
        if (tug.afloat == 0 || tug.hit != 0) {
            continue;
        }
        const double vx = double(tug.tugSpeed) / heli::kOne * (tug.fromLeft != 0 ? 1 : -1);
        for (const int bit : {1, 2}) {
            if ((tug.bags & bit) == 0) {
                continue;
            }
            const Box bag = ActorFrameBox(bit == 1 ? *tug.bagA : *tug.bagB);
            const Target at{Centre(bag.left, bag.right), Centre(bag.top, bag.bottom) - kHookBelow,
                            vx};
            // A bag about to leave the screen is not worth the flight.
            if (at.x < 30 || at.x > 610) {
                continue;
            }
            const double distance = std::hypot(at.x - stage.X(), at.y - stage.Y());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = at;
            }
        }
    }
    return best;
}

} // namespace

void CHeliStrategy::Decide(CRobot& robot, const CMouseControl*, ActivityStage& stage,
                           RobotAim aim) {
    auto* heli = dynamic_cast<HeliStage*>(&stage);
    if (heli == nullptr || stage.m_state != kStagePlaying) {
        robot.Wait(1);
        return;
    }
    if (aim == RobotAim::Lose) {
        robot.MoveToPoint(kHover, 1);
        return;
    }
    const std::optional<Target> target = NearestBag(*heli);
    if (!target) {
        robot.MoveToPoint(kHover, 1);
        return;
    }
    const double dx = target->x - heli->X();
    const double dy = target->y - heli->Y();
    double vx = target->vx + dx * kCatchUp;
    double vy = dy * kCatchUp;
    const double speed = std::hypot(vx, vy);
    if (speed > kTopSpeed) {
        vx *= kTopSpeed / speed;
        vy *= kTopSpeed / speed;
    }
    const InputPoint point{int32_t(std::clamp(heli->X() + vx * kPointerLead, 0.0, 639.0)),
                           int32_t(std::clamp(heli->Y() + vy * kPointerLead,
                                              double(kHighestPointer), double(kLowestPointer)))};
    robot.MoveToPoint(point, 1);
    if (heli->HookStateNow() == HeliStage::kHookRaised && std::hypot(dx, dy) < kLowerWithin) {
        robot.Click();
    }
}
