// The mini golf's rules as plain arithmetic: where a shot settles as the dial
// turns, which obstacles are blocked on the last level, what a target scores
// and which sound a ball's arrival makes.
#pragma once

#include <cstdint>
#include <optional>

namespace golf {

inline constexpr int kTargets = 12;
inline constexpr int kLastLevel = 2;
// Actor numbers: the dial, the putter, the blocked obstacles, the targets.
inline constexpr int kDial = 0;
inline constexpr int kPutter = 1;
inline constexpr int kFirstBlocked = 2;
inline constexpr int kFirstTarget = 14;
inline constexpr int kActors = kFirstTarget + kTargets;
// One unit of the dial's position per tick, in 16.16 fixed point.
inline constexpr int32_t kDialSpeed = 0x10000;

// Obstacles are the even targets, flags the odd ones.
constexpr bool IsObstacle(int target) {
    return target % 2 == 0;
}

// What a ball into target adds to the counter.
constexpr int32_t TargetScore(int target) {
    return IsObstacle(target) ? -1 : 0;
}

// The target a shot settles on when the dial shows step (of steps) on level
// (0 to 2), or none when the dial must run on to the next boundary.
std::optional<int> SettledTarget(int32_t step, int32_t steps, int32_t level);

// On the last level, whether obstacle target is blocked while the dial shows
// step: the igloo, windmill and helter-skelter in the dial's first half turn,
// the teepee, castle and office in the second.
bool IsBlocked(int target, int32_t step, int32_t steps);

// The sound of a ball arriving at actor (2 to 25).
const char* ArrivalSound(int actor);

} // namespace golf
