/*
 * Holds the house plans as constant polygons in screen pixels and answers movement questions about
 * them without keeping state of its own. Region turns a point into the index of the first polygon
 * that holds it; those indices are the floor numbers MoveHoover hands back and the room numbers
 * PassageState looks up, so the order of the tables is part of the rules. MoveHoover tries a
 * straight step, then a slide along the wall of the last floor, and otherwise stays put.
 * PassageState turns a change of room into a state, which PassageOffset turns into a jump.
 */
#include "activities/house/HouseRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace house {

namespace {

// ---- Level 1: the room with two back walls.
constexpr IPoint kRoom1Floor[] = {{320, 126}, {639, 375}, {639, 400}, {0, 400}, {0, 375}};
constexpr IPoint kRoom1Left[] = {{0, 0}, {320, 0}, {320, 126}, {0, 375}};
constexpr IPoint kRoom1Right[] = {{320, 0}, {639, 0}, {639, 375}, {320, 126}};
// The corners of a floor run clockwise on screen. Slide takes the inward side of each wall from
// that order, so a floor listed the other way round would push the hoover out.
constexpr IPoint kFloor1[] = {{240, 157}, {395, 157}, {639, 345}, {639, 400}, {0, 400}, {0, 345}};
constexpr Polygon kRooms1[] = {kRoom1Floor, kRoom1Left, kRoom1Right};
constexpr Polygon kFloors1[] = {kFloor1};

// ---- Levels 2 and 3: four rooms round an X of walls, each arm two passages.
constexpr IPoint kRoomLeft[] = {{85, 89},   {137, 126}, {195, 172}, {265, 227},
                                {213, 266}, {152, 311}, {63, 379},  {0, 373},
                                {0, 225},   {43, 189},  {42, 114}};
constexpr IPoint kRoomTop[] = {{127, 0},   {513, 0},   {518, 32}, {459, 78}, {399, 124},
                               {320, 184}, {237, 120}, {177, 78}, {125, 38}};
constexpr IPoint kRoomRight[] = {{576, 380}, {487, 311}, {429, 268}, {378, 227}, {448, 171},
                                 {506, 126}, {566, 80},  {639, 70},  {639, 375}};
constexpr IPoint kRoomBottom[] = {{323, 269}, {388, 318}, {446, 362}, {528, 429},
                                  {109, 428}, {200, 359}, {262, 311}};
constexpr IPoint kPass4[] = {{152, 311}, {200, 359}, {109, 428}, {63, 379}};
constexpr IPoint kPass5[] = {{265, 227}, {323, 269}, {262, 311}, {213, 266}};
constexpr IPoint kPass6[] = {{195, 172}, {265, 227}, {320, 184}, {237, 120}};
constexpr IPoint kPass7[] = {{85, 89}, {137, 126}, {177, 78}, {125, 38}};
constexpr IPoint kPass8[] = {{378, 227}, {448, 171}, {399, 124}, {320, 184}};
constexpr IPoint kPass9[] = {{506, 126}, {566, 80}, {518, 32}, {459, 78}};
constexpr IPoint kPass10[] = {{378, 227}, {429, 268}, {388, 318}, {323, 269}};
constexpr IPoint kPass11[] = {{446, 362}, {528, 429}, {576, 380}, {487, 311}};
// The position in this list is the room number: kPass4 must stay at index 4, because kPassages
// names the passages by index.
constexpr Polygon kRooms2[] = {kRoomLeft, kRoomTop, kRoomRight, kRoomBottom, kPass4,  kPass5,
                               kPass6,    kPass7,   kPass8,     kPass9,      kPass10, kPass11};

constexpr IPoint kFloorLeft[] = {{43, 115},  {69, 110},  {96, 127},  {152, 123}, {222, 173},
                                 {202, 188}, {204, 207}, {222, 220}, {208, 232}, {205, 315},
                                 {221, 326}, {188, 352}, {147, 308}, {75, 321},  {69, 297},
                                 {42, 305},  {0, 275},   {0, 226},   {41, 194}};
constexpr IPoint kFloorTop[] = {{340, 0},   {366, 0},   {460, 71},  {454, 76},  {397, 116},
                                {319, 175}, {246, 121}, {222, 173}, {172, 138}, {183, 130},
                                {184, 75},  {164, 59},  {242, 2},   {253, 10},  {263, 0},
                                {285, 0},   {294, 16}};
constexpr IPoint kFloorRight[] = {{523, 95},  {541, 108}, {546, 105}, {620, 160}, {616, 186},
                                  {524, 256}, {521, 329}, {498, 312}, {438, 267}, {369, 213},
                                  {435, 163}, {397, 116}, {454, 76},  {452, 126}, {465, 137}};
constexpr IPoint kFloorBottom[] = {{282, 277}, {357, 276}, {423, 327}, {436, 319},
                                   {438, 267}, {498, 312}, {457, 355}, {539, 416},
                                   {99, 418},  {188, 352}, {221, 326}};
// Neighbouring floors meet along an edge, such as left and bottom between (188, 352) and (221,
// 326), so a step can land on the next floor.
constexpr Polygon kFloors2[] = {kFloorLeft, kFloorTop, kFloorRight, kFloorBottom};

constexpr IPoint kZone0[] = {{271, 285}, {271, 381}, {141, 382}};
constexpr IPoint kZone1[] = {{192, 236}, {271, 285}, {141, 382}, {108, 304}};
constexpr IPoint kZone2[] = {{373, 289}, {494, 381}, {373, 382}};
constexpr IPoint kZone3[] = {{446, 241}, {538, 294}, {494, 381}, {373, 289}};
constexpr IPoint kZone4[] = {{211, 62}, {289, 124}, {258, 182}, {137, 109}};
constexpr IPoint kZone5[] = {{137, 109}, {258, 182}, {137, 181}};
constexpr IPoint kZone6[] = {{509, 103}, {507, 194}, {389, 195}};
constexpr IPoint kZone7[] = {{410, 55}, {509, 103}, {389, 195}, {344, 117}};
// The zones come in pairs that share a diagonal: 0 and 1 meet between (271, 285) and (141, 382),
// so crossing that line changes the zone number.
constexpr Polygon kTriggers2[] = {kZone0, kZone1, kZone2, kZone3, kZone4, kZone5, kZone6, kZone7};

constexpr std::array<IPoint, kEntrySpots> kEntries1{{{176, 323}, {470, 323}, {0, 0}}};
constexpr std::array<IPoint, kEntrySpots> kEntries2{{{78, 168}, {574, 156}, {255, 69}}};

// The single room has no trigger zones, so Region over them answers -1, and its unused third entry
// spot is cut off here.
const HouseMap kRoomMap{kRooms1, kFloors1, {}, std::span(kEntries1).first(2)};
const HouseMap kHouseMap{kRooms2, kFloors2, kTriggers2, kEntries2};

// The passages by the room a ghost leaves: the two passages into each
// neighbour and the state that takes it through.
struct Passage {
    int from;
    int first; // passages first and first + 1
    int32_t state;
};
// Each passage pair appears twice, once from either side, with opposite states: 4 and 5 take a
// ghost from room 0 to 3 in state 8 and from 3 back to 0 in state 6.
constexpr std::array<Passage, 8> kPassages{{
    {0, 4, 8},
    {0, 6, 7},
    {1, 6, 9},
    {1, 8, 8},
    {2, 8, 6},
    {2, 10, 9},
    {3, 4, 6},
    {3, 10, 7},
}};
constexpr std::array<IPoint, 4> kPassageOffsets{{{72, 55}, {-71, 55}, {-72, -53}, {72, -54}}};

double Cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

// Where segments p0-p1 and q0-q1 meet, ends included; false when parallel.
bool Intersect(Vec p0, Vec p1, Vec q0, Vec q1, Vec& at) {
    const Vec r{p1.x - p0.x, p1.y - p0.y};
    const Vec s{q1.x - q0.x, q1.y - q0.y};
    const double denominator = Cross(r, s);
    // Parallel segments, and a segment of no length, give a zero cross product, which must not
    // reach the divisions below.
    if (std::fabs(denominator) < 1e-12) {
        return false;
    }
    const Vec qp{q0.x - p0.x, q0.y - p0.y};
    const double t = Cross(qp, s) / denominator;
    const double u = Cross(qp, r) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1) {
        return false;
    }
    at = {p0.x + t * r.x, p0.y + t * r.y};
    return true;
}

Vec Truncated(Vec v) {
    return {std::trunc(v.x), std::trunc(v.y)};
}

// The slide along the wall of `polygon` when the step to target leaves the floors.
Vec Slide(Vec at, Vec target, Vec u, double step, Polygon polygon) {
    // Looks two steps ahead, so that the point lies well beyond the wall and the way back to it
    // crosses the edge.
    const Vec beyond{at.x + 2 * (target.x - at.x), at.y + 2 * (target.y - at.y)};
    for (const IPoint& vertex : polygon) {
        if (Vec2Length({vertex.x - beyond.x, vertex.y - beyond.y}) < step) {
            return at; // a corner: no slide
        }
    }
    const Vec q = Truncated(beyond);
    const Vec from = Truncated(at);
    const double stride =
        Vec2Length({std::trunc(target.x) - from.x, std::trunc(target.y) - from.y});
    for (size_t i = 0; i < polygon.size(); ++i) {
        const IPoint a = polygon[i];
        const IPoint b = polygon[(i + 1) % polygon.size()];
        const Vec edge = Vec2Normalise({double(b.x - a.x), double(b.y - a.y)});
        const Vec normal{-edge.y, edge.x};
        // The normal points into the floor, so only walls that the hoover is heading into are
        // considered; the first of them that is hit decides.
        if (normal.x * u.x + normal.y * u.y >= 0) {
            continue;
        }
        const Vec end = Truncated({q.x + 50 * normal.x, q.y + 50 * normal.y});
        Vec meet;
        if (!Intersect(q, end, {double(a.x), double(a.y)}, {double(b.x), double(b.y)}, meet)) {
            continue;
        }
        // One pixel inside the wall. From (300, 160) with a step to (303, 156) on level 1's floor,
        // the point beyond is (306, 152), the wall is met at (306, 157) and the contact is (306,
        // 158).
        const Vec contact{meet.x + normal.x, meet.y + normal.y};
        const Vec toward{contact.x - from.x, contact.y - from.y};
        const double distance = Vec2Length(toward);
        // A slide is no longer than the step it replaces: in that example the contact is 6.3 away
        // and the stride 5, so the hoover ends near (304.7, 158.4).
        if (distance > stride) {
            const Vec along = Vec2Normalise(toward);
            return {from.x + along.x * stride, from.y + along.y * stride};
        }
        return contact;
    }
    return at;
}

} // namespace

const HouseMap& MapOf(int32_t level) {
    return level == 0 ? kRoomMap : kHouseMap;
}

const std::array<IPoint, kEntrySpots>& EntrySpotsOf(int32_t level) {
    return level == 0 ? kEntries1 : kEntries2;
}

// Counts the edges to the right of the point; an odd count means inside. The lower y of an edge
// belongs to it and the higher does not, so a shared corner is not counted twice, and a horizontal
// edge never straddles, which keeps the division from dividing by zero.
bool InPolygon(Polygon polygon, int px, int py) {
    bool inside = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const IPoint a = polygon[i == 0 ? polygon.size() - 1 : i - 1];
        const IPoint b = polygon[i];
        const bool straddles = (a.y <= py && py < b.y) || (b.y <= py && py < a.y);
        if (straddles && px < a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

int Region(std::span<const Polygon> list, int px, int py) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (InPolygon(list[i], px, py)) {
            return int(i);
        }
    }
    return -1;
}

Vec RotateDegrees(Vec v, double degrees) {
    return Vec2Rotate(v, degrees * std::numbers::pi / 180);
}

// Covers a twentieth of the distance, which counts only up to reach: with a reach of 150, a mouse
// 100 pixels away gives a step of 5 and one 400 away gives 7.5. The floor number changes only when
// the straight step lands.
Vec MoveHoover(Vec at, Vec mouse, int reach, int& floor, const HouseMap& map) {
    const Vec d{mouse.x - at.x, mouse.y - at.y};
    const double distance = Vec2Length(d);
    const Vec u = Vec2Normalise(d);
    const double step = std::min(distance, double(reach)) * 0.05;
    const Vec target{at.x + u.x * step, at.y + u.y * step};
    const int landed = Region(map.floors, int(target.x), int(target.y));
    if (landed >= 0) {
        floor = landed;
        return target;
    }
    // Before its first step onto a floor the hoover may name a floor the
    // level lacks; it then waits for a step that lands.
    if (floor < 0 || size_t(floor) >= map.floors.size()) {
        return at;
    }
    // The contact point lies a pixel inside the wall, which whole pixels
    // can put back outside: such a slide is not taken.
    const Vec slid = Slide(at, target, u, step, map.floors[size_t(floor)]);
    return Region(map.floors, int(slid.x), int(slid.y)) >= 0 ? slid : at;
}

// Measures the angle from straight down, as y grows downwards, and counts the left half up from 0
// and the right half down from steps - 1. With 36 steps, left is 90 degrees and gives 9, right
// gives 26, and straight down gives 35.
int32_t Facing(Vec u, int32_t steps) {
    // Rounding can leave a unit vector slightly over 1, where acos has no answer.
    const double cosine = std::clamp(u.y, -1.0, 1.0);
    const int32_t degrees = int32_t(std::acos(cosine) * 180 / std::numbers::pi);
    const int32_t sector = int32_t(double(degrees) * steps / 360);
    return u.x >= 0 ? steps - sector - 1 : sector;
}

// There is no direct way between two rooms, and no row starts from a passage, so both cases answer
// -1.
int32_t PassageState(int cur, int next) {
    if (next == cur) {
        return 0;
    }
    for (const Passage& passage : kPassages) {
        if (passage.from == cur && (next == passage.first || next == passage.first + 1)) {
            return passage.state;
        }
    }
    return -1;
}

// The state must be 6 to 9, as it indexes the table unchecked. State 8 gives (-72, -53), and
// subtracting that moves the ghost right and down.
IPoint PassageOffset(int32_t state) {
    return kPassageOffsets[size_t(state - 6)];
}

bool Touch(const Box& a, const Box& b) {
    return b.right >= a.left && a.right >= b.left && b.bottom >= a.top && a.bottom >= b.top;
}

// A box from (0, 0) to (100, 50) at 120 percent becomes (-10, -5) to (110, 55). The halves are
// whole pixels, so an odd size loses one even at 100 percent.
Box Grown(const Box& box, int percent) {
    const int halfWidth = int(double(box.right - box.left) * 0.01 * percent) / 2;
    const int halfHeight = int(double(box.bottom - box.top) * 0.01 * percent) / 2;
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    return {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
}

// A box wholly off screen shrinks to no width or height at the edge: 650 to 700 across becomes 640
// to 640.
Box ClampToScreen(const Box& box) {
    return {std::clamp(box.left, 0, 640), std::clamp(box.top, 0, 480),
            std::clamp(box.right, 0, 640), std::clamp(box.bottom, 0, 480)};
}

} // namespace house
