/*
 * Pure functions that turn a dial step into a target, a block test and a sound, with no state kept
 * between calls.
 */
#include "activities/golf/GolfRules.h"

#include <array>

namespace golf {

std::optional<int> SettledTarget(int32_t step, int32_t steps, int32_t level) {
    const bool last = level == kLastLevel;
    // The last level's dial passes every target once in each half turn.
    const int32_t k = last ? step % (steps / 2) : step;
    // With 240 steps on the last level the spacing is 10, so steps 30 and 150 both give target 3.
    const int32_t spacing = steps / (last ? 2 * kTargets : kTargets);
    if (spacing <= 0 || k % spacing != 0) {
        return std::nullopt;
    }
    return int(k / spacing);
}

bool IsBlocked(int target, int32_t step, int32_t steps) {
    const int secondHalf = step >= steps / 2 ? 1 : 0;
    // Halving the even number gives 0 to 5, whose parity picks the half: target 2 gives 1, so the
    // second.
    return IsObstacle(target) && (target / 2) % 2 == secondHalf;
}

const char* ArrivalSound(int actor) {
    static constexpr std::array<const char*, kTargets / 2> kObstacleSounds{
        "activities/minigolf/eskimo",        "activities/minigolf/wigwam",
        "activities/minigolf/windmill",      "activities/minigolf/castle",
        "activities/minigolf/helterskelter", "activities/minigolf/office"};
    if (actor < kFirstTarget) {
        return "activities/minigolf/rebound_windmill";
    }
    const int target = actor - kFirstTarget;
    return IsObstacle(target) ? kObstacleSounds[size_t(target / 2)] : "activities/minigolf/flag";
}

} // namespace golf
