// The shared HUD's animations: the presenter and everything he does, the
// wallets and their counters, the coins, the exit sign, the activity clock
// and score, and the mouse pointer.
#include "Animations.h"
#include "Pen.h"
#include "Sprites.h"

#include <array>
#include <cmath>
#include <string>

namespace datagen {

namespace {

constexpr double kTurn = 2 * M_PI;

Rect Presenter(const Shot& shot) {
    return shot.manifest.At("hud.presenter");
}

// The presenter's pose in each of his idle sequences, by step.
struct Gesture {
    std::string_view sequence;
    Pose (*pose)(const Shot&);
};

constexpr std::array<Gesture, 5> kGestures{{
    {"DEFAULT", [](const Shot&) { return Pose{}; }},
    {"TALK",
     [](const Shot& s) {
         return Pose{.rightArm = 0.2 + 1.0 * s.Phase(), .mouth = std::abs(std::sin(s.step * 1.3))};
     }},
    {"LOOP",
     [](const Shot& s) {
         const double t = double(s.step) / s.steps;
         return Pose{.leftArm = 0.3 + 0.3 * std::sin(t * kTurn),
                     .rightArm = 1.2 + 0.4 * std::sin(t * 2 * kTurn),
                     .mouth = std::abs(std::sin(t * 2 * kTurn + 0.5))};
     }},
    {"BACK",
     [](const Shot& s) { return Pose{.rightArm = 1.2 - 1.0 * s.Phase(), .mouth = 1 - s.Phase()}; }},
    {"HIGHLIGHT",
     [](const Shot& s) {
         return Pose{.rightArm = 2.4 + 0.4 * std::sin(double(s.step) / s.steps * kTurn),
                     .mouth = 0.5};
     }},
}};

void MainPresenter(Canvas& canvas, Shot& shot) {
    for (const Gesture& gesture : kGestures) {
        if (gesture.sequence == shot.Seq().name) {
            DrawPresenter(canvas, Presenter(shot), gesture.pose(shot));
        }
    }
}

// Hops about the dance floor and lands on his place.
void Dance(Canvas& canvas, Shot& shot) {
    const double t = shot.Phase();
    const Rect floor = shot.Where();
    const Rect home = Presenter(shot);
    const int across =
        int(std::lround((floor.Width() - home.Width()) / 2.0 * (1 - std::cos(t * kTurn))));
    const Pose pose{.leftArm = 1.5 + 1.2 * std::sin(t * 3 * kTurn),
                    .rightArm = 1.5 - 1.2 * std::sin(t * 3 * kTurn),
                    .mouth = 0.6,
                    .hop = 0.45 * std::abs(std::sin(t * 4 * M_PI)),
                    .stride = std::sin(t * 4 * kTurn)};
    DrawPresenter(canvas, {home.left + across, home.top, home.right + across, home.bottom},
                  t < 1 ? pose : Pose{});
}

// Walks in along the band from the right edge to his place.
void Entrance(Canvas& canvas, Shot& shot) {
    const Rect home = Presenter(shot);
    const int x = int(std::lround(600 * (1 - shot.Phase())));
    const double swing = shot.step + 1 < shot.steps ? std::sin(shot.step * 1.6) : 0;
    DrawPresenter(canvas, {home.left + x, home.top, home.right + x, home.bottom},
                  {.leftArm = 0.2 + 0.4 * swing, .rightArm = 0.2 - 0.4 * swing, .stride = swing});
}

// Jumps up into the corner above him to fetch a card (velachan: and holds it up).
void Fetch(Canvas& canvas, Shot& shot, bool holdCard) {
    const Rect home = Presenter(shot);
    const double up = std::sin(shot.Phase() * M_PI);
    const double arm = holdCard ? 2.9 : 0.3 + 2.6 * up;
    DrawPresenter(canvas, home,
                  {.leftArm = 0.4, .rightArm = arm, .mouth = 0.4, .hop = holdCard ? 0 : 0.9 * up});
    if (holdCard) {
        const int rise = int(std::lround(60 * shot.Phase()));
        const Rect card{home.left + 36, home.top - 30 - rise, home.left + 70, home.top + 10 - rise};
        canvas.Box(card, Hex(0xFFA726), 5, 2);
        canvas.Label("?", card, 24);
    }
}

void FetchCard(Canvas& canvas, Shot& shot) {
    Fetch(canvas, shot, false);
}

void HoldCard(Canvas& canvas, Shot& shot) {
    Fetch(canvas, shot, true);
}

// What flies from his hand to the die in each throw, and how it ends there.
void ThrownDie(Canvas& canvas, Point at, double t, int face) {
    DrawDie(canvas, at, 16 + 28 * t, face, (1 - t) * 3 * kTurn);
}

void Finger(Canvas& canvas, Point at, double t, int) {
    const Rect hand = Around(at, 22, 22);
    canvas.Ellipse(hand, Hex(0xFFCC80), 2);
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    cairo_move_to(context, at.x, at.y);
    cairo_line_to(context, at.x + 16 + 4 * t, at.y - 10);
    canvas.SetColour(Hex(0xFFCC80));
    cairo_set_line_width(context, 7);
    cairo_stroke(context);
}

void Mallet(Canvas& canvas, Point at, double t, int) {
    Pen p(canvas, Around(at, 40, 40));
    p.Turn(0.5, 0.5, -1.2 + 1.2 * t);
    p.Line({{0.5, 1.0}, {0.5, 0.3}}, 0.1, Hex(0x8D6E63));
    p.Rounded(0.15, 0.05, 0.85, 0.35, 0.1, palette::kPlayers[0]);
    p.Restore();
}

using Thrown = void (*)(Canvas&, Point, double, int);

void Throw(Canvas& canvas, Shot& shot, Thrown thrown) {
    const Rect home = Presenter(shot);
    const double t = shot.Phase();
    DrawPresenter(canvas, home,
                  {.leftArm = 0.3, .rightArm = 0.3 + 2.4 * std::min(1.0, t * 2), .mouth = 0.7});
    if (t >= 0.3) {
        const double f = (t - 0.3) / 0.7;
        const Point hand{home.left + 60.0, home.top + 20.0};
        const Point die = Centre(shot.manifest.At("board.die"));
        const Point at{hand.x + (die.x - hand.x) * f,
                       hand.y + (die.y - hand.y) * f - 120 * std::sin(f * M_PI)};
        thrown(canvas, at, f, 1 + shot.step % 6);
    }
}

void ThrowDie(Canvas& canvas, Shot& shot) {
    Throw(canvas, shot, ThrownDie);
}

void FlickFinger(Canvas& canvas, Shot& shot) {
    Throw(canvas, shot, Finger);
}

void Whack(Canvas& canvas, Shot& shot) {
    Throw(canvas, shot, Mallet);
}

Rect CounterOf(const Shot& shot, int colour) {
    constexpr std::array<std::string_view, 4> kCounters{"hud.counter_r", "hud.counter_y",
                                                        "hud.counter_b", "hud.counter_g"};
    return shot.manifest.At(kCounters[size_t(colour)]);
}

// A purse in the left part and the counter's field in the right; step 1 is the player's turn.
void Wallet(Canvas& canvas, Shot& shot) {
    const int colour = int(shot.sequence);
    const Rect wallet = shot.Where();
    const Colour fill = palette::kPlayers[size_t(colour)];
    canvas.Box(wallet, shot.step == 1 ? Lighter(fill, 0.35) : fill, 10, shot.step == 1 ? 3.5 : 2.5);
    const Rect purse{wallet.left + 6, wallet.top + 5, wallet.left + 48, wallet.bottom - 5};
    canvas.Box(purse, Hex(0x8D6E63), 8, 2);
    // On the player's turn the clasp shines.
    const double clasp = shot.step == 1 ? 16 : 10;
    canvas.Ellipse(Around(Centre(purse), clasp, clasp), palette::kGold, 1.5);
}

// Step 0 the counter's panel, step d + 1 the digit d, placed by the game
// from the panel's position (304, 240) and digit k at (304 + 11k, 240).
void Counter(Canvas& canvas, Shot& shot) {
    const Rect field = CounterOf(shot, int(shot.sequence));
    if (shot.step == 0) {
        shot.anchorX = 304;
        canvas.Box(field, palette::kPaper, 6, 2);
        return;
    }
    shot.anchorX = 308;
    const Rect glyph{field.left + 7, field.top + 2, field.left + 18, field.top + 18};
    canvas.Label(std::to_string(shot.step - 1), Grow(glyph, 1), 15);
}

// A coin dropping through the gap above the wallet into its counter.
void CoinIn(Canvas& canvas, Shot& shot) {
    const Rect field = CounterOf(shot, ColourOf(shot.Seq().name));
    const double y = 414 + (Centre(field).y - 414) * shot.Phase() * shot.Phase();
    DrawCoin(canvas, {Centre(field).x, y}, 8 - 3 * shot.Phase());
}

void ExitSign(Canvas& canvas, Shot& shot) {
    constexpr std::array<std::string_view, 2> kLabels{"Exit", "Stop"};
    const Rect sign = shot.Where();
    const Colour red = palette::kPlayers[0];
    canvas.Box(sign, shot.step == 1 ? Lighter(red, 0.3) : red, 8, shot.step == 1 ? 4 : 2.5);
    canvas.Label(kLabels[shot.sequence % 2], Grow(sign, -3), 18, palette::kWhite);
}

// The activity clock: the time left as a green slice that runs out.
void Clock(Canvas& canvas, Shot& shot) {
    const Rect face = shot.Where();
    const double left = 1 - double(shot.step) / (shot.steps - 1);
    canvas.Ellipse(face, left > 0 ? palette::kPaper : Hex(0xFFCDD2), 3);
    const Point centre = Centre(face);
    cairo_t* context = canvas.Context();
    if (left > 0) {
        cairo_new_path(context);
        cairo_move_to(context, centre.x, centre.y);
        cairo_arc(context, centre.x, centre.y, face.Width() / 2.0 - 6, -M_PI / 2,
                  -M_PI / 2 + left * kTurn);
        cairo_close_path(context);
        canvas.FillAndOutline(left > 0.25 ? palette::kGrass : palette::kPlayers[0], 1.5);
    }
    canvas.Ellipse(Around(centre, 8, 8), palette::kInk, 1);
}

void Score(Canvas& canvas, Shot& shot) {
    const Rect box = shot.Where();
    canvas.Box(box, palette::kGold, 10, 2.5);
    canvas.Label(std::to_string(shot.step), Grow(box, -3), 26);
}

// An arrow whose tip is the sprite's position.
void Pointer(Canvas& canvas, Shot&) {
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    constexpr std::array<std::pair<double, double>, 7> kArrow{
        {{1, 1}, {1, 22}, {6, 17}, {10, 26}, {14, 24}, {10, 16}, {17, 16}}};
    for (const auto& [x, y] : kArrow) {
        cairo_line_to(context, x, y);
    }
    cairo_close_path(context);
    canvas.FillAndOutline(palette::kWhite, 2);
}

constexpr AnimationKind kKinds[] = {
    {"mainvela", MainPresenter}, {"veladance", Dance},   {"velaintr", Entrance},
    {"velatrap", FetchCard},     {"velachan", HoldCard}, {"veladice", ThrowDie},
    {"finger", FlickFinger},     {"velawhack", Whack},   {"wallets", Wallet},
    {"walnums", Counter},        {"moneyin", CoinIn},    {"exit", ExitSign},
    {"actclock", Clock},         {"actscore", Score},    {"mouseptr", Pointer},
};

} // namespace

std::span<const AnimationKind> HudAnimations() {
    return kKinds;
}

} // namespace datagen
