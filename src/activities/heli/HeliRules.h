// The helicopter's rules free of sprites: frame boxes and their overlap
// tests, how the helicopter follows the mouse and turns, how fast a tug may
// sail with the bags left aboard, the step its bow wave shows, and which
// sinking picture a tug goes down with.
#pragma once

#include "platform/Rect.h"

#include <array>
#include <cstdint>

namespace heli {

// A frame's rectangle on screen.
using Box = platform::Rect;

inline constexpr int kLanes = 4;
inline constexpr int kSlots = 8;
inline constexpr std::array<int16_t, kLanes> kLaneY{132, 208, 284, 360};
inline constexpr int32_t kFromLeftX = -90;
inline constexpr int32_t kFromRightX = 750;
inline constexpr int32_t kParkedX = 3750;
inline constexpr int16_t kParkedY = -300;
inline constexpr int32_t kOne = 0x10000; // 1.0 in 16.16 fixed point
inline constexpr int32_t kAccel = 1024;  // 1/64 pixel per tick per tick
inline constexpr int32_t kBoatStep = 8;
inline constexpr int32_t kScreenWidth = 640;
inline constexpr int32_t kScreenHeight = 480;

// Touching edges count as overlap.
bool BoxesTouch(const Box& a, const Box& b);
bool SpansTouch(const Box& a, const Box& b);
bool WhollyOnScreen(const Box& box);
// Gone off either side: its right edge left of -89 or its left edge at 750.
bool OffScreen(const Box& box);
// The hook's frame clamped to the screen, its top 20 lower and its right
// edge 20 further left: what catches a bag.
Box HookBox(const Box& frame);

// The helicopter's place after one tick of following the mouse; the body's
// frame of height h is kept between y 70 and 440.
struct Flight {
    double x;
    double y;
};
Flight Fly(Flight at, int32_t mouseX, int32_t mouseY, int32_t bodyHeight);

// The facing: 0 ahead, 1 turned left, 2 turned right.
enum Turn : int32_t { kAhead = 0, kLeft = 1, kRight = 2 };
// The sequence to play for the body's middle x a and the mouse x m, with
// the facing it leaves, or none (-1) when it stays.
struct TurnChange {
    int32_t sequence; // -1 none
    int32_t turn;
};
TurnChange NextTurn(int32_t turn, int32_t a, int32_t m);
// Sequences of the body.
inline constexpr std::array<const char*, 5> kBodySequences{"DEFAULT", "C_TO_L", "L_TO_C", "C_TO_R",
                                                           "R_TO_C"};

// The fastest a tug sails with bags (bit 0 bag A, bit 1 bag B) aboard.
int32_t SpeedCap(int32_t bags);
// The step a tug of speed shows in a sequence of steps steps: the faster,
// the lower (the bigger its bow wave).
int32_t WaveStep(int32_t speed, int32_t steps);
// The sinking picture for the bags left aboard, by direction.
int32_t SinkSequence(int32_t bags, int32_t fromLeft);

} // namespace heli
