/*
 * Looks an activity type up in a constant table and builds a new strategy object for it, which the
 * caller then owns.
 */
#include "play/ActivityStrategy.h"

#include "activities/ActivityStage.h"
#include "play/BumperStrategy.h"
#include "play/GolfStrategy.h"
#include "play/HeliStrategy.h"
#include "play/HouseStrategy.h"

#include <array>
#include <span>

namespace {

using StrategyMaker = std::unique_ptr<IActivityStrategy> (*)();

struct ActivityStrategyEntry {
    int32_t type;
    StrategyMaker make;
};

// A lambda without captures converts to the plain function pointer in StrategyMaker, so the table
// can be constexpr; its length follows from the rows.
constexpr auto kEntries = std::to_array<ActivityStrategyEntry>({
    {kBumperCars, [] { return std::unique_ptr<IActivityStrategy>(new CBumperStrategy); }},
    {kHelicopter, [] { return std::unique_ptr<IActivityStrategy>(new CHeliStrategy); }},
    {kMiniGolf, [] { return std::unique_ptr<IActivityStrategy>(new CGolfStrategy); }},
    {kHauntedHouse, [] { return std::unique_ptr<IActivityStrategy>(new CHouseStrategy); }},
});
constexpr std::span<const ActivityStrategyEntry> kStrategies{kEntries};

} // namespace

std::unique_ptr<IActivityStrategy> MakeActivityStrategy(int32_t type) {
    // The first matching row wins, so a second row for the same type would have no effect.
    for (const ActivityStrategyEntry& entry : kStrategies) {
        if (entry.type == type) {
            return entry.make();
        }
    }
    return nullptr;
}
