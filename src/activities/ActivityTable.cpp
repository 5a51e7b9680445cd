/*
 * Pairs activity types with functions that construct their stages, and hands each pair to the
 * board's factory. A maker returns a stage created with new, so ownership passes to its caller.
 */
#include "activities/ActivityTable.h"

#include "activities/ActivityStage.h"
#include "activities/bumper/BumperStage.h"
#include "activities/golf/GolfStage.h"
#include "activities/heli/HeliStage.h"
#include "activities/house/HauntedHouseStage.h"
#include "board/ActivityFactory.h"

#include <array>
#include <span>

namespace {

struct BuiltActivity {
    int32_t type;
    ActivityMaker maker;
};

// The array takes its length from the rows, so adding one needs no count changed.
constexpr auto kBuilt = std::to_array<BuiltActivity>({
    {kBumperCars, &MakeActivityStage<BumperStage>},
    {kHelicopter, &MakeActivityStage<HeliStage>},
    {kMiniGolf, &MakeActivityStage<GolfStage>},
    {kHauntedHouse, &MakeActivityStage<HauntedHouseStage>},
});
constexpr std::span<const BuiltActivity> kBuiltActivities{kBuilt};

} // namespace

void InstallActivities() {
    for (const BuiltActivity& activity : kBuiltActivities) {
        SetActivityMaker(activity.type, activity.maker);
    }
}
