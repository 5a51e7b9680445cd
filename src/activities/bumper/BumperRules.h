// The bumper cars' arena and driving rules, free of sprites: the balloon
// spots, the splat zones, the corner posts and walls, how a car heads for its
// target, turns and moves, and how two cars push each other apart.
#pragma once

#include "activities/Vec2.h"

#include <array>
#include <cstdint>

namespace bumper {

using Vec = Vec2;

inline constexpr int kGridSize = 10; // columns and rows of balloon spots
inline constexpr int kCells = kGridSize * kGridSize;
inline constexpr int kHeadings = 64;
inline constexpr int kHitRadius = 40; // a car this near bursts a balloon
inline constexpr int kTouchDistance = 40;
inline constexpr Vec kArenaMiddle{320, 240};

// Where a balloon of cell column + 10 * row stands (its hit centre).
Vec BalloonSpot(int cell);

// The floor patch a splat leaves: a car is inside while
// sqrt(dy^2 + (dx / stretch)^2) < radius.
struct SplatZone {
    int x;
    int y;
    int radius;
    double stretch;
    bool ice; // ice cream spins the car, candy floss slows it
};
inline constexpr int kSplats = 10;
extern const std::array<SplatZone, kSplats> kSplatZones;
bool InZone(const SplatZone& zone, int x, int y);

// Pushed out of the two corner posts, then clamped to the walls, in whole pixels.
Vec ApplyPosts(Vec at);
// Clamped to the walls (x 20..620, y 70..430).
Vec ClampToArena(Vec at);

struct Car {
    bool active = false;
    bool stuck = false;    // in candy floss this tick
    bool spinning = false; // on ice cream this tick
    double x = 0;
    double y = 0;
    double targetX = 0;
    double targetY = 0;
    int heading = 0; // the shown step: 0 down, 16 left, 32 up, 48 right
    double speed = 0;
};

// The heading (0..63) that points along (dx, dy), linear in the unit
// vector's x within each quadrant.
int DesiredHeading(double dx, double dy);
// One tick's turn from cur towards want, 4 steps at most, the short way round.
int TurnTowards(int cur, int want);
// One tick's drive towards the target: a fraction speed of the remaining
// distance (at most 100, a third in floss), keeping a frame of that height
// between the top and bottom walls, then the turn (a spin on ice).
void MoveCar(Car& car, int frameHeight);

// Whether two cars at whole-pixel positions touch.
bool Touching(const Car& a, const Car& b);
// Pushes a touching pair apart: the second car is put secondGap from the
// first, along the line between them, then the first firstGap from the
// second's new place; both clamped to the walls.
void PushApart(Car& first, Car& second, double secondGap, double firstGap);

} // namespace bumper
