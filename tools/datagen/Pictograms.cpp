/*
 * Draws each ride and the tree from simple shapes in unit coordinates. DrawPictogram finds the
 * stem in kPictograms, lays a Pen over the target rectangle and calls the matching function with
 * the phase. Shapes are painted in order, so later ones cover earlier ones and the order of calls
 * is part of each picture. Motions built on a sine end at phase 1 where they began at 0.
 */
#include "Pictograms.h"

#include "Pen.h"

#include <array>
#include <cmath>
#include <utility>

namespace datagen {

namespace {

using palette::kInk;
using palette::kWhite;

constexpr Colour kRed = palette::kPlayers[0];
constexpr Colour kYellow = palette::kPlayers[1];
constexpr Colour kBlue = palette::kPlayers[2];
constexpr Colour kGreen = palette::kPlayers[3];
constexpr Colour kPink = Hex(0xF48FB1);
constexpr Colour kPurple = Hex(0x8E24AA);
constexpr Colour kBrown = Hex(0x8D6E63);
constexpr Colour kWater = Hex(0x4FC3F7);

void Balloon(Pen& p, double t) {
    // One swing to each side per phase: at t = 0.25 the balloons stand 0.05 to the right. The
    // strings' lower ends stay put.
    const double sway = 0.05 * std::sin(t * 2 * M_PI);
    p.Line({{0.5, 0.95}, {0.3 + sway, 0.45}});
    p.Line({{0.5, 0.95}, {0.7 + sway, 0.45}});
    p.Circle(0.3 + sway, 0.32, 0.2, kRed);
    p.Circle(0.7 + sway, 0.32, 0.2, kBlue);
    p.Circle(0.5 + sway, 0.22, 0.2, kYellow);
}
// Ignores the phase, but takes it so that the function fits the table's Drawing type.
void Cotton(Pen& p, double) {
    p.Line({{0.5, 0.95}, {0.5, 0.55}}, 0.07);
    p.Circle(0.38, 0.4, 0.2, kPink);
    p.Circle(0.62, 0.4, 0.2, kPink);
    p.Circle(0.5, 0.26, 0.22, kPink);
}
void Puppet(Pen& p, double t) {
    p.Box(0.08, 0.1, 0.92, 0.95, kPurple);
    p.Box(0.2, 0.25, 0.8, 0.8, Hex(0xFFF3E0));
    // Bobs twice per phase; the red body comes after it and covers its lower edge.
    p.Circle(0.5, 0.45 + 0.04 * std::sin(t * 4 * M_PI), 0.13, Hex(0xFFCC80));
    p.Poly({{0.35, 0.8}, {0.5, 0.58}, {0.65, 0.8}}, kRed);
}
void Magic(Pen& p, double t) {
    p.Box(0.28, 0.35, 0.72, 0.85, kInk);
    p.Box(0.15, 0.82, 0.85, 0.92, kInk);
    p.Box(0.28, 0.62, 0.72, 0.7, kRed);
    // Runs from 0.08 to 0.16 and moves the star's side and inner points, while its top and bottom
    // stay fixed. At t = 0 the right point is at 0.62 and the inner corners beside it at 0.54.
    const double s = 0.12 + 0.04 * std::sin(t * 2 * M_PI);
    p.Poly({{0.5, 0.05},
            {0.5 + s / 3, 0.2 - s / 3},
            {0.5 + s, 0.2},
            {0.5 + s / 3, 0.2 + s / 3},
            {0.5, 0.35},
            {0.5 - s / 3, 0.2 + s / 3},
            {0.5 - s, 0.2},
            {0.5 - s / 3, 0.2 - s / 3}},
           kYellow);
}
void Roller(Pen& p, double t) {
    p.Line({{0.02, 0.9}, {0.2, 0.25}, {0.4, 0.75}, {0.6, 0.2}, {0.8, 0.7}, {0.98, 0.45}}, 0.08);
    p.Line({{0.2, 0.25}, {0.2, 0.95}}, 0.03);
    p.Line({{0.6, 0.2}, {0.6, 0.95}}, 0.03);
    // The car's centre goes from 0.1 to 0.9, which with its half width of 0.08 keeps it between
    // 0.02 and 0.98. Its height does not follow the track.
    const double u = 0.1 + 0.8 * t;
    p.Box(u - 0.08, 0.35, u + 0.08, 0.5, kRed);
}
void Paddle(Pen& p, double t) {
    p.Box(0.0, 0.6, 1.0, 1.0, kWater);
    const double bob = 0.03 * std::sin(t * 2 * M_PI);
    p.Poly({{0.15, 0.55 + bob}, {0.85, 0.55 + bob}, {0.72, 0.75 + bob}, {0.28, 0.75 + bob}},
           kYellow);
    p.Circle(0.5, 0.42 + bob, 0.16, kWhite);
}
void House(Pen& p, double t) {
    p.Box(0.15, 0.45, 0.85, 0.95, kPurple);
    p.Poly({{0.08, 0.48}, {0.5, 0.08}, {0.92, 0.48}}, kInk);
    p.Box(0.42, 0.7, 0.58, 0.95, kBrown);
    p.Circle(0.5 + 0.1 * std::sin(t * 2 * M_PI), 0.45, 0.14, kWhite);
}
void Video(Pen& p, double t) {
    p.Box(0.15, 0.05, 0.85, 0.95, kBlue);
    p.Box(0.25, 0.15, 0.75, 0.5, Hex(0x263238));
    // Travels from 0.35 to 0.65, so with its radius it stays within the screen's 0.25 to 0.75.
    p.Circle(0.35 + 0.3 * t, 0.32, 0.06, kYellow);
    p.Circle(0.35, 0.72, 0.09, kRed);
    p.Circle(0.65, 0.72, 0.09, kGreen);
}
void Pony(Pen& p, double t) {
    // The absolute value gives two hops per phase, highest at t = 0.25 and 0.75, and never dips
    // below the resting height. The feet stay at 0.92, so the legs stretch with each hop.
    const double hop = 0.04 * std::abs(std::sin(t * 2 * M_PI));
    p.Box(0.2, 0.4 - hop, 0.75, 0.65 - hop, kBrown);
    p.Line({{0.28, 0.65 - hop}, {0.28, 0.92}}, 0.07);
    p.Line({{0.67, 0.65 - hop}, {0.67, 0.92}}, 0.07);
    p.Box(0.68, 0.18 - hop, 0.9, 0.45 - hop, kBrown);
    p.Line({{0.2, 0.45 - hop}, {0.08, 0.6 - hop}}, 0.06);
}
void Water(Pen& p, double t) {
    p.Box(0.0, 0.75, 1.0, 1.0, kWater);
    p.Poly({{0.05, 0.1}, {0.3, 0.1}, {0.95, 0.78}, {0.7, 0.78}}, kYellow);
    const double u = 0.2 + 0.6 * t;
    // Sinks as it moves right: from (0.2, 0.0425) at t = 0 to (0.8, 0.5525) at t = 1. The last 0.1
    // lifts the centre by the circle's radius.
    p.Circle(u, 0.1 + 0.68 * (u - 0.15) / 0.8 - 0.1, 0.1, kRed);
}
void Heli(Pen& p, double t) {
    // Half the rotor's length as seen from the side: full at t = 0, nothing at t = 0.125, full
    // again at 0.25.
    const double spin = 0.4 * std::cos(t * 4 * M_PI);
    p.Line({{0.5 - spin, 0.18}, {0.5 + spin, 0.18}}, 0.06);
    p.Line({{0.5, 0.18}, {0.5, 0.32}}, 0.05);
    p.Line({{0.3, 0.55}, {0.95, 0.45}}, 0.08);
    p.Circle(0.42, 0.55, 0.24, kRed);
    p.Line({{0.25, 0.88}, {0.62, 0.88}}, 0.05);
}
void MiniGolf(Pen& p, double t) {
    p.Box(0.0, 0.7, 1.0, 1.0, Hex(0x66BB6A));
    p.Line({{0.7, 0.75}, {0.7, 0.1}}, 0.05);
    p.Poly({{0.7, 0.1}, {0.95, 0.2}, {0.7, 0.3}}, kRed);
    p.Circle(0.2 + 0.4 * t, 0.78, 0.07, kWhite);
}
void Bumper(Pen& p, double t) {
    // At the peak of 0.08 the cars' edges reach 0.56 and 0.44, so they overlap and the yellow one,
    // drawn later, lies on top.
    const double d = 0.08 * std::sin(t * 2 * M_PI);
    p.Box(0.05 + d, 0.35, 0.48 + d, 0.7, kBlue);
    p.Box(0.52 - d, 0.4, 0.95 - d, 0.75, kYellow);
    p.Line({{0.26 + d, 0.35}, {0.26 + d, 0.1}}, 0.03);
    p.Line({{0.74 - d, 0.4}, {0.74 - d, 0.1}}, 0.03);
}
void Ferris(Pen& p, double t) {
    p.Line({{0.3, 0.95}, {0.5, 0.48}, {0.7, 0.95}}, 0.06);
    p.Circle(0.5, 0.48, 0.4, Hex(0xE1F5FE));
    for (int k = 0; k < 6; ++k) {
        // One phase turns the wheel by a sixth only, which brings spoke k to where spoke k + 1
        // began, so the spokes line up again at t = 1.
        const double a = t * 2 * M_PI / 6 + k * M_PI / 3;
        p.Line({{0.5, 0.48}, {0.5 + 0.38 * std::cos(a), 0.48 + 0.38 * std::sin(a)}}, 0.03);
        p.Circle(0.5 + 0.38 * std::cos(a), 0.48 + 0.38 * std::sin(a), 0.08,
                 palette::kPlayers[k % 4]);
    }
}
void Loop(Pen& p, double t) {
    p.Circle(0.5, 0.45, 0.34, Hex(0xE8F5E9));
    p.Circle(0.5, 0.45, 0.2, palette::kGrass);
    p.Line({{0.0, 0.92}, {1.0, 0.92}}, 0.08);
    // Starts at the bottom, as y grows downwards: (0.5, 0.72) at t = 0, then (0.23, 0.45) at t =
    // 0.25, so it runs clockwise. Its distance of 0.27 lies midway between the two radii, 0.2 and
    // 0.34.
    const double a = t * 2 * M_PI + M_PI / 2;
    p.Circle(0.5 + 0.27 * std::cos(a), 0.45 + 0.27 * std::sin(a), 0.09, kRed);
}
void Merry(Pen& p, double t) {
    p.Poly({{0.05, 0.35}, {0.5, 0.05}, {0.95, 0.35}}, kRed);
    p.Box(0.1, 0.82, 0.9, 0.92, kYellow);
    for (int k = 0; k < 3; ++k) {
        const double u = 0.25 + 0.25 * k;
        p.Line({{u, 0.35}, {u, 0.82}}, 0.03);
        // Adding k radians keeps the three from moving in step. Colours start at index 1, as index
        // 0 is the roof's red.
        p.Circle(u, 0.6 + 0.06 * std::sin(t * 2 * M_PI + k), 0.08, palette::kPlayers[k + 1]);
    }
}
void Tree(Pen& p, double) {
    p.Box(0.42, 0.6, 0.58, 0.95, kBrown);
    p.Circle(0.5, 0.4, 0.32, Hex(0x2E7D32));
}

using Drawing = void (*)(Pen&, double);
// The count must match the entries: too small does not compile, too large leaves an entry with an
// empty name and a null function.
constexpr std::array<std::pair<std::string_view, Drawing>, 17> kPictograms{{
    {"balloon", Balloon},
    {"cotton", Cotton},
    {"puppet", Puppet},
    {"magic", Magic},
    {"roller", Roller},
    {"paddle", Paddle},
    {"house", House},
    {"video", Video},
    {"pony", Pony},
    {"water", Water},
    {"heli", Heli},
    {"minigolf", MiniGolf},
    {"bumper", Bumper},
    {"ferris", Ferris},
    {"loop", Loop},
    {"merry", Merry},
    {"tree", Tree},
}};

} // namespace

// The phase is passed on as given, without clamping, so callers keep it within 0 to 1.
void DrawPictogram(Canvas& canvas, std::string_view stem, const Rect& rect, double phase) {
    for (const auto& [name, drawing] : kPictograms) {
        if (name == stem) {
            Pen pen(canvas, rect);
            drawing(pen, phase);
            return;
        }
    }
}

} // namespace datagen
