// The pieces the animations share, in the house style: the presenter, the
// cars, the die, booths, coins, notes, trains, highlights, dialogs and
// buttons, each drawn into any place so every file shows the same one.
#pragma once

#include "Canvas.h"
#include "Track.h"

#include <functional>
#include <string_view>

namespace datagen {

// The presenter's body: arms in radians from hanging down (raised outwards),
// mouth 0 shut .. 1 open, bow 0 upright .. 1 bent over, hop and stride in
// fractions of his height.
struct Pose {
    double leftArm = 0.2;
    double rightArm = 0.2;
    double mouth = 0;
    double bow = 0;
    double hop = 0;
    double stride = 0;
};

// The presenter standing in rect (his feet on its bottom edge), or another
// figure in coat colours.
void DrawPresenter(Canvas& canvas, const Rect& rect, const Pose& pose, Colour coat = Hex(0xFF7043));

// A player's car seen from above, its nose along heading (radians, 0 = right).
void DrawCar(Canvas& canvas, Point centre, int colour, double heading, double length = 22);
// The car's side view filling rect, for the selection screens.
void DrawParkedCar(Canvas& canvas, const Rect& rect, int colour, double bounce = 0);

// A die showing face 1..6, turned by angle.
void DrawDie(Canvas& canvas, Point centre, double size, int face, double angle = 0);

// A booth's awning over a strip, in the owner's colour.
void DrawBooth(Canvas& canvas, const Rect& strip, int colour);
void DrawCoin(Canvas& canvas, Point centre, double radius);
// A banknote of value 1..5 in the payer's colour.
void DrawNote(Canvas& canvas, const Rect& rect, int colour, int value);
// A train of the colour filling rect, along its longer side, turned by heading.
void DrawTrain(Canvas& canvas, Point centre, int colour, double heading, double puff = 0);
// A soft gold ring around rect; strength 0..1.
void DrawGlow(Canvas& canvas, const Rect& rect, double strength = 1);
// A dialog's paper box with its title in titleRect.
void DrawDialog(Canvas& canvas, const Rect& box, std::string_view title, const Rect& titleRect);
// What draw paints, at the given opacity (0..1).
void DrawFaded(Canvas& canvas, double alpha, const std::function<void()>& draw);
void DrawButton(Canvas& canvas, const Rect& rect, std::string_view label, Colour colour);
// A five-pointed star, points up.
void DrawStar(Canvas& canvas, Point centre, double radius, Colour fill, double outline = 1.2);
// Sparks of a firework burst at its age 0..1.
void DrawBurst(Canvas& canvas, Point centre, double radius, double age, int colour);

Colour Lighter(Colour colour, double by);

// A token on the track: its colour's car at a path position, facing along the road.
struct Token {
    Point centre;
    double heading = 0;
};
Token TokenAt(const Manifest& manifest, int colour, double position);

// Frames that are hit boxes cover exactly box, whatever they show: two of
// its corners carry a pixel the colour key leaves invisible.
void PinBox(Canvas& canvas, const Rect& box);
// Drawing from here on stays inside box.
void ClipTo(Canvas& canvas, const Rect& box);

// A rectangle of the given size centred on a point.
Rect Around(Point centre, double width, double height);
// Rect grown by by on every side (shrunk when negative).
Rect Grow(const Rect& rect, int by);

} // namespace datagen
