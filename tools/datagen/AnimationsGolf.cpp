// The mini golf's animations: the dial's arrow turning on the tee (on the
// last level with red marks towards the obstacles blocked in each half
// turn), the putter's swing, the ball rolling to each target and what
// happens there, the ball bouncing off a blocked obstacle, and the score icon.
#include "Animations.h"
#include "GolfArt.h"
#include "Sprites.h"

#include <array>
#include <cmath>
#include <string>

namespace datagen {

namespace {

constexpr Colour kArrow = Hex(0xFF7043);
constexpr Colour kBarrier = Hex(0xE53935);
constexpr Colour kSteel = Hex(0xB0BEC5);

// The target a file stands at, from its place "golf.tNN".
int TargetOf(const Shot& shot) {
    const std::string place = shot.file.attributes.Text("place");
    return std::stoi(place.substr(place.size() - 2));
}

// Direction of angle degrees clockwise from straight up.
Point Towards(Point from, double degrees, double distance) {
    const double a = degrees * M_PI / 180;
    return {from.x + distance * std::sin(a), from.y - distance * std::cos(a)};
}

Point Between(Point a, Point b, double f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// An invisible pixel in two corners, so the frame covers exactly box.
void Pin(Canvas& canvas, const Rect& box) {
    cairo_t* context = canvas.Context();
    cairo_set_source_rgba(context, 0, 0, 0, 1.0 / 255);
    cairo_rectangle(context, box.left, box.top, 1, 1);
    cairo_rectangle(context, box.right - 1, box.bottom - 1, 1, 1);
    cairo_fill(context);
}

// A "no entry" mark: a red disc with a white bar.
void NoEntry(Canvas& canvas, Point centre, double radius) {
    canvas.Ellipse(Around(centre, 2 * radius, 2 * radius), kBarrier, 1.2);
    canvas.FillRect({int(centre.x - radius * 0.6), int(centre.y - radius * 0.2),
                     int(centre.x + radius * 0.6), int(centre.y + radius * 0.2 + 1)},
                    palette::kWhite);
}

void Dial(Canvas& canvas, Shot& shot) {
    const Point tee = GolfTee(shot.manifest);
    const int turns = shot.file.attributes.Number("turns", 1);
    Pin(canvas, shot.Where());
    cairo_t* context = canvas.Context();
    // The twelve directions, faintly.
    canvas.SetColour(Lighter(Hex(0x86D16A), 0.45));
    cairo_set_line_width(context, 3);
    for (int t = 0; t < kGolfTargets; ++t) {
        const Point in = Towards(tee, 30 * t, 66);
        const Point out = Towards(tee, 30 * t, 76);
        cairo_move_to(context, in.x, in.y);
        cairo_line_to(context, out.x, out.y);
    }
    cairo_stroke(context);
    if (turns == 2) {
        // Blocked while the dial is in this half: targets 0, 4, 8, then 2, 6, 10.
        const bool second = shot.step >= shot.steps / 2;
        for (int k = 0; k < 3; ++k) {
            NoEntry(canvas, Towards(tee, (second ? 60 : 0) + 120 * k, 60), 9);
        }
    }
    const double angle = 360.0 * turns * shot.step / shot.steps;
    const Point tail = Towards(tee, angle, 12);
    const Point neck = Towards(tee, angle, 54);
    const Point tip = Towards(tee, angle, 70);
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 8);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(context, tail.x, tail.y);
    cairo_line_to(context, neck.x, neck.y);
    cairo_stroke(context);
    canvas.SetColour(kArrow);
    cairo_set_line_width(context, 5);
    cairo_move_to(context, tail.x, tail.y);
    cairo_line_to(context, neck.x, neck.y);
    cairo_stroke(context);
    const Point left = Towards(neck, angle - 90, 10);
    const Point right = Towards(neck, angle + 90, 10);
    cairo_new_path(context);
    cairo_move_to(context, tip.x, tip.y);
    cairo_line_to(context, left.x, left.y);
    cairo_line_to(context, right.x, right.y);
    cairo_close_path(context);
    canvas.FillAndOutline(kArrow, 2);
}

// The club hangs from its grip; 0 degrees rests its head behind the ball,
// negative angles lift it back, positive ones follow through.
void Putter(Canvas& canvas, Shot& shot) {
    static constexpr std::array<double, 6> kSwing{0, -10, -20, -25, -12, 0};
    static constexpr std::array<double, 6> kFollow{3, 6, 8, 10, 10, 10};
    const double degrees = (shot.Seq().name == "RECOIL" ? kFollow : kSwing)[size_t(shot.step % 6)];
    const Rect box = shot.Where();
    const Point grip{box.right - 5.0, box.top + 3.0};
    cairo_t* context = canvas.Context();
    cairo_translate(context, grip.x, grip.y);
    cairo_rotate(context, degrees * M_PI / 180);
    const Point head{-17, 36};
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 6);
    cairo_move_to(context, 0, 0);
    cairo_line_to(context, head.x, head.y - 3);
    cairo_stroke(context);
    canvas.SetColour(kSteel);
    cairo_set_line_width(context, 3.5);
    cairo_move_to(context, 0, 0);
    cairo_line_to(context, head.x, head.y - 3);
    cairo_stroke(context);
    canvas.Box({-4, -3, 4, 12}, Hex(0xC62828), 2, 1.5);
    canvas.Box({int(head.x) - 5, int(head.y) - 6, int(head.x) + 6, int(head.y) + 4}, kSteel, 2, 2);
}

void Ball(Canvas& canvas, Point at) {
    DrawGolfBall(canvas, at, 5);
}

// A gold star round the obstacle's colour, growing over the arrival.
void Hooray(Canvas& canvas, Point centre, double size, int t) {
    DrawStar(canvas, centre, size, palette::kGold, 1.5);
    canvas.Ellipse(Around(centre, size * 0.6, size * 0.6), GolfObstacleColour(t), 1);
}

void Target(Canvas& canvas, Shot& shot) {
    const int t = TargetOf(shot);
    const GolfTarget target = GolfTargetAt(shot.manifest, t);
    const Point tee = GolfTee(shot.manifest);
    constexpr int kRoll = 12;
    if (shot.Seq().name != "PLAY") {
        Ball(canvas, target.hole);
        return;
    }
    if (shot.step < kRoll) {
        Ball(canvas, Between(tee, target.hole, double(shot.step + 1) / kRoll));
        return;
    }
    const int arrival = shot.step - kRoll;
    if (target.obstacle) {
        Hooray(canvas, target.hole, 12 + 4 * arrival, t);
    } else {
        DrawGolfFlag(canvas, target, t, arrival * M_PI / 2);
        Ball(canvas, {target.hole.x + 7, target.hole.y + 1});
    }
}

void Blocked(Canvas& canvas, Shot& shot) {
    const int t = TargetOf(shot);
    const GolfTarget target = GolfTargetAt(shot.manifest, t);
    const Point tee = GolfTee(shot.manifest);
    if (shot.Seq().name == "PLAY") {
        constexpr int kOut = 8;
        const double f = shot.step < kOut
                             ? 0.8 * (shot.step + 1) / kOut
                             : 0.8 - 0.4 * (shot.step - kOut + 1) / (shot.steps - kOut);
        Ball(canvas, Between(tee, target.hole, f));
    }
    // A red cross barring the hole.
    cairo_t* context = canvas.Context();
    const Rect cross = Around(target.hole, 32, 32);
    canvas.SetColour(palette::kInk);
    cairo_set_line_width(context, 9);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(context, cross.left + 4, cross.top + 4);
    cairo_line_to(context, cross.right - 4, cross.bottom - 4);
    cairo_move_to(context, cross.right - 4, cross.top + 4);
    cairo_line_to(context, cross.left + 4, cross.bottom - 4);
    cairo_stroke(context);
    canvas.SetColour(kBarrier);
    cairo_set_line_width(context, 6);
    cairo_move_to(context, cross.left + 4, cross.top + 4);
    cairo_line_to(context, cross.right - 4, cross.bottom - 4);
    cairo_move_to(context, cross.right - 4, cross.top + 4);
    cairo_line_to(context, cross.left + 4, cross.bottom - 4);
    cairo_stroke(context);
}

void ScoreIcon(Canvas& canvas, Shot& shot) {
    // A ball beside a hole with its flag: one more hole to play.
    const Rect box = shot.Where();
    const Point centre = Centre(box);
    canvas.Ellipse(Grow(box, -1), Hex(0x86D16A), 1.5);
    const Point hole{centre.x + 3, centre.y + 10};
    DrawGolfHole(canvas, hole, 7);
    canvas.FillRect({int(hole.x) - 1, box.top + 5, int(hole.x) + 2, int(hole.y)}, palette::kPaper);
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    cairo_move_to(context, hole.x + 2, box.top + 5);
    cairo_line_to(context, hole.x + 14, box.top + 10);
    cairo_line_to(context, hole.x + 2, box.top + 15);
    cairo_close_path(context);
    canvas.FillAndOutline(kBarrier, 1);
    Ball(canvas, {centre.x - 9, centre.y + 7});
}

constexpr AnimationKind kKinds[] = {
    {"level#/turn", Fresh<Dial>},         {"golf/putter", Fresh<Putter>},
    {"level3/no??", Fresh<Blocked>},      {"golf/igloo", Fresh<Target>},
    {"golf/teepee", Fresh<Target>},       {"golf/windmill", Fresh<Target>},
    {"golf/castle", Fresh<Target>},       {"golf/skelter", Fresh<Target>},
    {"golf/office", Fresh<Target>},       {"golf/flag#", Fresh<Target>},
    {"golf/scoreicon", Fresh<ScoreIcon>},
};

} // namespace

std::span<const AnimationKind> GolfAnimations() {
    return kKinds;
}

} // namespace datagen
