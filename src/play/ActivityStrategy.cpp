#include "play/ActivityStrategy.h"

#include <span>

namespace {

using StrategyMaker = std::unique_ptr<IActivityStrategy> (*)();

struct ActivityStrategyEntry {
    int32_t type;
    StrategyMaker make;
};

// One entry per activity the robot can play:
// {kBumperCars, [] { return std::unique_ptr<IActivityStrategy>(new CBumperStrategy); }}.
constexpr std::span<const ActivityStrategyEntry> kStrategies{};

} // namespace

std::unique_ptr<IActivityStrategy> MakeActivityStrategy(int32_t type) {
    for (const ActivityStrategyEntry& entry : kStrategies) {
        if (entry.type == type) {
            return entry.make();
        }
    }
    return nullptr;
}
