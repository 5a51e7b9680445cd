/*
 * Plain arithmetic on cars and points, with no state beyond constant tables. Positions are kept as
 * doubles but cut to whole pixels before MoveCar, Touching and PushApart measure them, so
 * fractions of a step do not build up from tick to tick. MoveCar limits only the vertical; an x
 * beyond a wall stays until ApplyPosts next runs on that car.
 */
#include "activities/bumper/BumperRules.h"

#include <algorithm>
#include <cmath>

namespace bumper {

namespace {

// The spots lie in perspective: rows further down the screen spread wider.
constexpr std::array<int, kGridSize> kSpotY{167, 186, 207, 230, 252, 278, 306, 336, 366, 401};
constexpr std::array<std::array<int, kGridSize>, kGridSize> kSpotX{{
    {120, 166, 207, 254, 300, 341, 388, 434, 475, 522},
    {114, 162, 203, 253, 299, 342, 390, 438, 479, 528},
    {107, 157, 200, 250, 299, 343, 393, 441, 485, 535},
    {100, 150, 196, 248, 298, 344, 395, 446, 492, 543},
    {92, 145, 192, 246, 298, 344, 398, 449, 497, 551},
    {84, 138, 187, 243, 297, 345, 401, 454, 504, 559},
    {75, 132, 182, 240, 296, 347, 404, 460, 511, 569},
    {65, 124, 177, 236, 295, 347, 408, 466, 518, 578},
    {56, 116, 171, 233, 294, 348, 410, 471, 526, 589},
    {44, 107, 165, 230, 293, 350, 415, 478, 535, 600},
}};

constexpr double kPostRadius = 120;
constexpr std::array<Vec, 2> kPosts{{{0, 100}, {640, 100}}};
constexpr double kLeft = 20, kRight = 620, kTop = 70, kBottom = 430;

Vec Whole(Vec v) {
    return {std::trunc(v.x), std::trunc(v.y)};
}

Vec Position(const Car& car) {
    return Whole({car.x, car.y});
}

void Place(Car& car, Vec at) {
    car.x = at.x;
    car.y = at.y;
}

} // namespace

// Entry i belongs to the splat at kFirstSplat + i in the stage's list, so both must keep the same
// order: five ice creams, then five flosses.
const std::array<SplatZone, kSplats> kSplatZones{{
    {160, 330, 50, 1.3, true},
    {260, 235, 40, 1.5, true},
    {380, 230, 42, 1.5, true},
    {197, 155, 40, 1.4, true},
    {160, 255, 40, 1.6, true},
    {430, 170, 40, 1.3, false},
    {310, 180, 38, 1.5, false},
    {510, 250, 40, 1.5, false},
    {360, 312, 48, 1.5, false},
    {456, 305, 41, 1.4, false},
}};

// Cell 37 is column 7 of row 3: the tables give 446 and 230, and the spot is (469, 216). The cell
// must lie in 0..99.
Vec BalloonSpot(int cell) {
    const size_t column = size_t(cell % kGridSize);
    const size_t row = size_t(cell / kGridSize);
    return {double(kSpotX[row][column] + 23), double(kSpotY[row] - 14)};
}

bool InZone(const SplatZone& zone, int x, int y) {
    const double dx = std::abs(x - zone.x);
    const double dy = std::abs(y - zone.y);
    // Dividing dx by stretch widens the patch: radius 50 with stretch 1.3 reaches 65 pixels
    // sideways but 50 up and down.
    return std::sqrt(dy * dy + (dx / zone.stretch) * (dx / zone.stretch)) < zone.radius;
}

Vec ClampToArena(Vec at) {
    return {std::clamp(at.x, kLeft, kRight), std::clamp(at.y, kTop, kBottom)};
}

// A point inside a post's circle moves out along the line from the post's centre: (60, 160) is
// about 85 from the left post and lands on (84, 184). The walls are applied last, so they win
// where a post would push a car through them.
Vec ApplyPosts(Vec at) {
    for (const Vec post : kPosts) {
        const Vec away{at.x - post.x, at.y - post.y};
        if (Vec2Length(away) < kPostRadius) {
            const Vec unit = Vec2Normalise(away);
            at = {post.x + kPostRadius * unit.x, post.y + kPostRadius * unit.y};
        }
    }
    return Whole(ClampToArena(at));
}

// Works on a circle of 256 units, then rounds to 64 headings. Straight right gives 256 - 64 = 192,
// and (192 + 2) / 4 = 48. Just right of down gives 255, which rounds to 64, and the remainder
// brings it back to 0. A zero vector also gives 0.
int DesiredHeading(double dx, double dy) {
    const Vec unit = Vec2Normalise({dx, dy});
    double a = 0;
    if (dy < 0) {
        a = 128 + 64 * unit.x;
    } else if (dx <= 0) {
        a = -64 * unit.x;
    } else {
        a = 256 - 64 * unit.x;
    }
    return ((int(a) + 2) / 4) % kHeadings;
}

int TurnTowards(int cur, int want) {
    if (want == cur) {
        return cur;
    }
    constexpr int kTurn = 4;
    // These two cases cross the seam between 63 and 0 and may overshoot by a few steps: from 62
    // towards 0 the car goes to 66, wrapped to 2, and the next tick settles on 0.
    if (want < 32 && cur > 48) {
        cur += kTurn;
    } else if (want > 48 && cur < 32) {
        cur -= kTurn;
    } else if (cur < want) {
        const int gap = want - cur;
        cur = gap <= kTurn ? want : gap > 32 ? cur - kTurn : cur + kTurn;
    } else {
        const int gap = cur - want;
        cur = gap <= kTurn ? want : gap > 32 ? cur + kTurn : cur - kTurn;
    }
    return cur < 0 ? cur + kHeadings : cur > kHeadings - 1 ? cur - kHeadings : cur;
}

void MoveCar(Car& car, int frameHeight) {
    const Vec at = Position(car);
    const Vec target = Whole({car.targetX, car.targetY});
    const Vec d{target.x - at.x, target.y - at.y};
    const Vec unit = Vec2Normalise(d);
    const int want = DesiredHeading(d.x, d.y);
    // The step shrinks with the distance, so a car eases into its target. From 300 away at speed
    // 0.1 it moves 10 pixels, or about 3.3 when stuck.
    double step = std::min(Vec2Length(d), 100.0);
    if (car.stuck) {
        step /= 3;
    }
    step *= car.speed;
    const int half = frameHeight / 2;
    double y = at.y + unit.y * step;
    if (y - half < kTop) {
        y = kTop + half;
    }
    if (y + half > kBottom) {
        y = kBottom - half;
    }
    Place(car, {at.x + unit.x * step, y});
    if (car.spinning) {
        // A spinning car ignores the wanted heading but still drives to its target; 4 of 64 steps
        // a tick make a full turn in 16 ticks.
        car.heading = (car.heading + 4) % kHeadings;
    } else {
        car.heading = TurnTowards(car.heading, want);
    }
}

bool Touching(const Car& a, const Car& b) {
    const Vec pa = Position(a);
    const Vec pb = Position(b);
    return Vec2Length({pb.x - pa.x, pb.y - pa.y}) < kTouchDistance;
}

void PushApart(Car& first, Car& second, double secondGap, double firstGap) {
    const Vec from = Position(first);
    const Vec toSecond = Vec2Normalise({Position(second).x - from.x, Position(second).y - from.y});
    Place(second,
          Whole(ClampToArena({from.x + secondGap * toSecond.x, from.y + secondGap * toSecond.y})));
    // The second car's clamped place is read back, so where a wall stopped it the first car gives
    // way instead. With gaps 40 and 42.09, cars at x 320 and 350 on one row end at 317 and 360.
    const Vec pushed = Position(second);
    const Vec toFirst = Vec2Normalise({from.x - pushed.x, from.y - pushed.y});
    Place(first,
          Whole(ClampToArena({pushed.x + firstGap * toFirst.x, pushed.y + firstGap * toFirst.y})));
}

} // namespace bumper
