// Vectors of two doubles as the activities move their figures: the dot
// product, the length and the unit vector (both 0 for vectors too short to
// have a direction) and the rotation.
#pragma once

#include <cmath>

struct Vec2 {
    double x = 0;
    double y = 0;
};

inline double Vec2Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline double Vec2Length(Vec2 v) {
    const double squared = Vec2Dot(v, v);
    return squared < 1e-8 ? 0 : std::sqrt(squared);
}

inline Vec2 Vec2Normalise(Vec2 v) {
    const double squared = Vec2Dot(v, v);
    if (squared < 1e-8) {
        return {};
    }
    const double length = std::sqrt(squared);
    return length < 1e-8 ? Vec2{} : Vec2{v.x / length, v.y / length};
}

inline Vec2 Vec2Rotate(Vec2 v, double radians) {
    return {v.x * std::cos(radians) - v.y * std::sin(radians),
            v.x * std::sin(radians) + v.y * std::cos(radians)};
}
