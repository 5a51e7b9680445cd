#include "activities/ActivityTable.h"

#include "activities/ActivityStage.h"
#include "activities/bumper/BumperStage.h"
#include "board/ActivityFactory.h"

#include <span>

namespace {

struct BuiltActivity {
    int32_t type;
    ActivityMaker maker;
};

constexpr BuiltActivity kBuilt[] = {
    {kBumperCars, &MakeActivityStage<BumperStage>},
};
constexpr std::span<const BuiltActivity> kBuiltActivities{kBuilt};

} // namespace

void InstallActivities() {
    for (const BuiltActivity& activity : kBuiltActivities) {
        SetActivityMaker(activity.type, activity.maker);
    }
}
