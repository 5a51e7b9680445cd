#include "activities/ActivityTable.h"

#include "activities/ActivityStage.h"
#include "board/ActivityFactory.h"

#include <span>

namespace {

struct BuiltActivity {
    int32_t type;
    ActivityMaker maker;
};

// One entry per built activity: {kBumperCars, &MakeActivityStage<BumperStage>}.
constexpr std::span<const BuiltActivity> kBuiltActivities{};

} // namespace

void InstallActivities() {
    for (const BuiltActivity& activity : kBuiltActivities) {
        SetActivityMaker(activity.type, activity.maker);
    }
}
