#include "play/GolfStrategy.h"

#include "activities/golf/GolfStage.h"

namespace {

// Where the robot clicks: the middle of the course, away from the presenter
// and the exit sign.
constexpr InputPoint kCourse{320, 250};
// A click reaches the stage a few ticks after it is queued; the dial is
// taken in this many units past a target, so the click lands before the next.
constexpr int32_t kEarliestUnit = 2;
constexpr int32_t kLatestUnit = 3;

// The target a shot taken at dial unit p settles on, and whether the ball
// into it lowers the counter.
struct Outcome {
    int target;
    bool counts;
};

Outcome NextTarget(const GolfStage& golf, int32_t p) {
    const int32_t steps = golf.DialSteps();
    const bool last = golf.GetLevel() == golf::kLastLevel;
    const int32_t spacing = steps / (last ? 2 * golf::kTargets : golf::kTargets);
    const int32_t settle = ((p / 2) / spacing + 1) * spacing % steps;
    const int target = *golf::SettledTarget(settle, steps, golf.GetLevel());
    const bool counts =
        golf::IsObstacle(target) && !(last && golf::IsBlocked(target, settle, steps));
    return {target, counts};
}

} // namespace

void CGolfStrategy::Decide(CRobot& robot, const CMouseControl*, ActivityStage& stage,
                           RobotAim aim) {
    auto* golf = dynamic_cast<GolfStage*>(&stage);
    if (golf == nullptr || stage.m_state != kStagePlaying || golf->DialSteps() <= 0) {
        robot.Wait(1);
        return;
    }
    const int32_t p = golf->DialUnit();
    const bool last = golf->GetLevel() == golf::kLastLevel;
    const int32_t spacing = golf->DialSteps() / (last ? 2 * golf::kTargets : golf::kTargets);
    const int32_t past = p % (2 * spacing);
    const Outcome next = NextTarget(*golf, p);
    const bool wanted = aim == RobotAim::Win ? next.counts : !golf::IsObstacle(next.target);
    const InputPoint pointer = GetMousePosition();
    if (pointer.x != kCourse.x || pointer.y != kCourse.y) {
        robot.MoveToPoint(kCourse, 1);
    } else if (past < kEarliestUnit || past > kLatestUnit || !wanted) {
        robot.Wait(1);
    } else {
        robot.Click();
    }
}
