// The mini golf's pieces drawn both on the course and in its animations: the
// targets read from the manifest, the six obstacles, the flags and the ball.
#pragma once

#include "Canvas.h"
#include "Track.h"

namespace datagen {

inline constexpr int kGolfTargets = 12;

struct GolfTarget {
    Rect box;   // the obstacle's block, or the flag's pole and pennant
    Point hole; // where the ball goes in
    bool obstacle = false;
};

// Target t (0 to 11) of the course.
GolfTarget GolfTargetAt(const Manifest& manifest, int t);
// The tee: where every shot starts and the dial turns about.
Point GolfTee(const Manifest& manifest);

// Obstacle t (0, 2, .. 10) filling its block, with its hole.
void DrawGolfObstacle(Canvas& canvas, const GolfTarget& target, int t);
// A flag standing in its hole, its pennant waving by wave (radians).
void DrawGolfFlag(Canvas& canvas, const GolfTarget& target, int t, double wave);
void DrawGolfBall(Canvas& canvas, Point centre, double radius = 5);
void DrawGolfHole(Canvas& canvas, Point centre, double radius = 6);
// Each obstacle's own colour, for its pictures and its arrival.
Colour GolfObstacleColour(int t);

} // namespace datagen
