/*
 * Keeps one maker per activity type in a static table that starts out empty; a type out of range
 * is ignored when set and counts as not built when asked for.
 */
#include "board/ActivityFactory.h"

#include "board/BoardData.h"

#include <array>

namespace {

std::array<ActivityMaker, kActivityCount> s_makers{};

bool KnownType(int32_t type) {
    return type >= 0 && type < kActivityCount;
}

} // namespace

void SetActivityMaker(int32_t type, ActivityMaker maker) {
    if (KnownType(type)) {
        s_makers[size_t(type)] = maker;
    }
}

bool ActivityBuilt(int32_t type) {
    return KnownType(type) && s_makers[size_t(type)] != nullptr;
}

BaseStage* MakeActivity(int32_t type, int32_t level, uint32_t timeMs) {
    return ActivityBuilt(type) ? s_makers[size_t(type)](level, timeMs) : nullptr;
}
