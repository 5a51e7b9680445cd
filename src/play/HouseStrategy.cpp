#include "play/HouseStrategy.h"

#include "activities/house/HauntedHouseStage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using house::Vec;

namespace {

// The doorways between the house's floors: their two floors and ends.
struct Doorway {
    int first;
    int second;
    Vec a;
    Vec b;
};
constexpr std::array<Doorway, 4> kDoorways{{
    {0, 3, {188, 352}, {221, 326}},
    {2, 3, {438, 267}, {497, 312}},
    {0, 1, {172, 138}, {221, 172}},
    {1, 2, {397, 116}, {454, 76}},
}};
// Floors round the house in order: left, top, right, bottom.
constexpr std::array<int, 4> kRing{0, 1, 2, 3};

constexpr Vec kParkRoom{20, 390};
constexpr Vec kParkHouse{20, 250};

const Doorway* DoorwayBetween(int from, int to) {
    for (const Doorway& doorway : kDoorways) {
        if ((doorway.first == from && doorway.second == to) ||
            (doorway.first == to && doorway.second == from)) {
            return &doorway;
        }
    }
    return nullptr;
}

// The next floor on the way from one to another: the neighbour itself, or
// either neighbour for the floor across the house.
int NextFloor(int from, int to) {
    if (DoorwayBetween(from, to) != nullptr) {
        return to;
    }
    const auto at = std::find(kRing.begin(), kRing.end(), from);
    return kRing[size_t((at - kRing.begin() + 1) % kRing.size())];
}

// A point 30 pixels into floor `to` across the middle of the doorway.
Vec Across(const Doorway& doorway, int to, const house::HouseMap& map) {
    const Vec middle{(doorway.a.x + doorway.b.x) / 2, (doorway.a.y + doorway.b.y) / 2};
    const Vec along = Vec2Normalise({doorway.b.x - doorway.a.x, doorway.b.y - doorway.a.y});
    for (const double side : {1.0, -1.0}) {
        const Vec inside{middle.x - along.y * 30 * side, middle.y + along.x * 30 * side};
        if (house::Region(map.floors, int(inside.x), int(inside.y)) == to) {
            return inside;
        }
    }
    return middle;
}

// Where the hoover should head for to reach target from its floor.
Vec Waypoint(const HauntedHouseStage::Hoover& hoover, Vec target, const house::HouseMap& map) {
    if (map.floors.size() < 2 || hoover.floor < 0 || hoover.floor >= int(map.floors.size())) {
        return target;
    }
    int goal = house::Region(map.rooms.first(house::kRooms), int(target.x), int(target.y));
    if (goal < 0 || goal == hoover.floor) {
        return target;
    }
    const int next = NextFloor(hoover.floor, goal);
    const Doorway* doorway = DoorwayBetween(hoover.floor, next);
    if (doorway == nullptr) {
        return target;
    }
    const Vec middle{(doorway->a.x + doorway->b.x) / 2, (doorway->a.y + doorway->b.y) / 2};
    const Vec near = Across(*doorway, hoover.floor, map);
    // Line up in front of the doorway, then go through.
    const double fromNear = std::hypot(hoover.x - near.x, hoover.y - near.y);
    const double fromMiddle = std::hypot(hoover.x - middle.x, hoover.y - middle.y);
    return fromNear < 12 || fromMiddle < 20 ? Across(*doorway, next, map) : near;
}

std::optional<Vec> NearestGhost(const HauntedHouseStage& house) {
    const auto& hoover = house.HooverState();
    std::optional<Vec> best;
    double bestDistance = 1e9;
    for (int slot = 0; slot < HauntedHouseStage::kGhosts; ++slot) {
        const HauntedHouseStage::Ghost& ghost = house.GhostAt(slot);
        if (ghost.state != HauntedHouseStage::kDrifting) {
            continue;
        }
        const double distance = std::hypot(ghost.x - hoover.x, ghost.y - hoover.y);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = Vec{ghost.x, ghost.y};
        }
    }
    return best;
}

InputPoint OnScreen(Vec at) {
    return {int32_t(std::clamp(at.x, 0.0, 639.0)), int32_t(std::clamp(at.y, 0.0, 479.0))};
}

} // namespace

void CHouseStrategy::Decide(CRobot& robot, const CMouseControl*, ActivityStage& stage,
                            RobotAim aim) {
    auto* house = dynamic_cast<HauntedHouseStage*>(&stage);
    if (house == nullptr || stage.m_state != kStagePlaying) {
        robot.Wait(1);
        return;
    }
    const bool room = house->Map().floors.size() == 1;
    if (aim == RobotAim::Lose) {
        robot.MoveToPoint(OnScreen(room ? kParkRoom : kParkHouse), 1);
        return;
    }
    const HauntedHouseStage::Hoover& hoover = house->HooverState();
    const std::optional<Vec> ghost = NearestGhost(*house);
    const Vec target = ghost ? *ghost : Vec{320, room ? 300.0 : 340.0};
    const Vec via = Waypoint(hoover, target, house->Map());
    const Vec d{via.x - hoover.x, via.y - hoover.y};
    const double length = std::max(1.0, std::hypot(d.x, d.y));
    // A pointer a full reach away keeps the hoover at full speed.
    const double reach = std::max(double(hoover.reach), length);
    robot.MoveToPoint(OnScreen({hoover.x + d.x / length * reach, hoover.y + d.y / length * reach}),
                      1);
}
