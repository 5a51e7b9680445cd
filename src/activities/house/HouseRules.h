// The haunted house's plan and movement rules, free of sprites: the rooms,
// floors and door trigger zones of each level, the entry spots and wall
// passages, the point-in-polygon test, how the hoover follows the mouse and
// slides along a wall, which way it faces, and where a drifting ghost may go.
#pragma once

#include "activities/Vec2.h"

#include <array>
#include <cstdint>
#include <span>

namespace house {

using Vec = Vec2;

struct IPoint {
    int x = 0;
    int y = 0;
};

using Polygon = std::span<const IPoint>;

// One level's plan: rooms (0-3 the rooms, from 4 on the wall passages),
// floors and door triggers.
struct HouseMap {
    std::span<const Polygon> rooms;
    std::span<const Polygon> floors;
    std::span<const Polygon> triggers;
    std::span<const IPoint> entries; // the entry spots in use
};

inline constexpr int kRooms = 4;
inline constexpr int kEntrySpots = 3;
inline constexpr int kDoors = 4;

// Level 0 is the single room; levels 1 and 2 share the house.
const HouseMap& MapOf(int32_t level);
// Every entry spot of the level (level 1's third is never used).
const std::array<IPoint, kEntrySpots>& EntrySpotsOf(int32_t level);

// The crossing test with integer edge x at the point's y.
bool InPolygon(Polygon polygon, int px, int py);
// The first polygon of the list holding the point, or -1.
int Region(std::span<const Polygon> list, int px, int py);

// Turned by degrees.
Vec RotateDegrees(Vec v, double degrees);

// The hoover's step towards the mouse: onto the floor it lands on, or slid
// along the wall of floor `floor`, or not at all. floor is updated.
Vec MoveHoover(Vec at, Vec mouse, int reach, int& floor, const HouseMap& map);
// The step of `steps` covering 360 degrees that faces along unit vector u.
int32_t Facing(Vec u, int32_t steps);

// A ghost passing from room cur into room next of the house: 0 for a plain
// move, 6 to 9 for the wall passage it takes, -1 when it may not go.
int32_t PassageState(int cur, int next);
// Where a ghost passing with state 6 to 9 reappears: its position minus this.
IPoint PassageOffset(int32_t state);

// Rectangles of the hit tests, right and bottom exclusive; touching edges count.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
bool Touch(const Box& a, const Box& b);
// Grown about its centre to percent of its size.
Box Grown(const Box& box, int percent);
Box ClampToScreen(const Box& box);

} // namespace house
