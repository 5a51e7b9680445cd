// The board's animations: the tokens on the track, the die and the endings
// of the throws, the square glow and information panel, the pot, the trains,
// the rides and the chance cards.
#include "Animations.h"
#include "Pictograms.h"
#include "Sprites.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace datagen {

namespace {

std::string Numbered(std::string_view prefix, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%.20s%02d", prefix.data(), number);
    return name;
}

const Place& Square(const Shot& shot, int square) {
    static const Place kNone;
    const Place* place = shot.manifest.FindPlace(Numbered("board.sq", square));
    return place != nullptr ? *place : kNone;
}

// The ride beside a square, when it has one.
const Place* RideOf(const Shot& shot, int square) {
    for (const Place* ride : shot.manifest.PlacesStartingWith("board.ride")) {
        if (ride->attributes.Number("square", -1) == square && ride->attributes.Has("stem")) {
            return ride;
        }
    }
    return nullptr;
}

// Path position p is sequence p / 50 + 1, step p % 50; START stands on square 0.
void Car(Canvas& canvas, Shot& shot) {
    const int position = shot.sequence == 0 ? 0 : int(shot.sequence - 1) * 50 + shot.step;
    const Token token = TokenAt(shot.manifest, ColourOf(shot.file.Stem().substr(0, 1)), position);
    DrawCar(canvas, token.centre, ColourOf(shot.file.Stem().substr(0, 1)), token.heading);
}

void GlowSquare(Canvas& canvas, Shot& shot) {
    DrawGlow(canvas, shot.Where());
}

// What the information panel says under a square's name, by kind; with its
// amount, the sentence ends in "N coins".
struct KindText {
    std::string_view kind;
    std::string_view text;
    bool amount;
};
constexpr std::array<KindText, 9> kKindTexts{{
    {"GO", "Start: collect", true},
    {"CHANCE", "Take a chance card", false},
    {"RIDE", "A ride for", true},
    {"ACTIVITY_RIDE", "A ride and a game for", true},
    {"RAIL", "All aboard the train!", false},
    {"SHOW", "A show for", true},
    {"LUNCH", "Lunch break", false},
    {"LOOSE_CHANGE", "Collect the loose change", false},
    {"GO_TO_LUNCH", "Go to lunch: pay", true},
}};

// Anchored at (330, 250): the square's name and what it costs.
void InfoPanel(Canvas& canvas, Shot& shot) {
    shot.anchorX = 330;
    shot.anchorY = 250;
    const Rect panel = shot.Where();
    const Place& square = Square(shot, shot.step);
    canvas.Box(panel, palette::kPaper, 10, 2.5);
    canvas.Label(square.attributes.Text("label"),
                 {panel.left + 6, panel.top + 2, panel.right - 6, panel.top + 24}, 17);
    for (const KindText& entry : kKindTexts) {
        if (entry.kind == square.attributes.Text("kind")) {
            std::string text(entry.text);
            if (entry.amount) {
                text += " " + std::to_string(square.attributes.Number("amount")) + " coins";
            }
            canvas.Label(text, {panel.left + 6, panel.top + 22, panel.right - 6, panel.bottom - 2},
                         13, palette::kInk, false);
        }
    }
}

void PotCurrency(Canvas& canvas, Shot& shot) {
    shot.anchorX = 330;
    shot.anchorY = 250;
    canvas.Label(shot.step == 1 ? "coin in the pot" : "coins in the pot", shot.Where(), 11);
}

void PotCount(Canvas& canvas, Shot& shot) {
    shot.anchorX = 330;
    shot.anchorY = 250;
    const Rect box = shot.Where();
    canvas.Box(box, palette::kGold, 8, 2);
    canvas.Label(std::to_string(shot.step), box, 20);
}

// A jar of coins: DEFAULT shows as many stacks as steps in; 2UP and 3UP pop
// coins up and drop them in, ending on the fuller jar.
void Pot(Canvas& canvas, Shot& shot) {
    const Rect jar = shot.Where();
    const int added = shot.sequence == 0 ? 0 : int(shot.sequence) + 1;
    const int stacks =
        shot.sequence == 0 ? shot.step : (shot.step + 1 < shot.steps ? 3 : 3 + added);
    canvas.Box({jar.left + 4, jar.top + 14, jar.right - 4, jar.bottom}, Hex(0xE3F2FD), 10, 2.5);
    for (int stack = 0; stack < std::min(stacks, 7); ++stack) {
        const Point at{jar.left + 13.0 + (stack % 4) * 10.0, jar.bottom - 10.0 - (stack / 4) * 9.0};
        DrawCoin(canvas, at, 6);
    }
    if (added > 0 && shot.step + 1 < shot.steps) {
        const double t = shot.Phase();
        for (int coin = 0; coin < added; ++coin) {
            const Point at{jar.left + 12.0 + coin * 16.0, jar.top + 10 - 24 * std::sin(t * M_PI)};
            DrawCoin(canvas, at, 6);
        }
        canvas.Label("+" + std::to_string(added),
                     {jar.right - 24, jar.top - 6, jar.right + 4, jar.top + 14}, 14);
    }
}

int FaceOf(const Shot& shot) {
    return int(shot.sequence) + 1;
}

// Tumbling over its place and landing on the sequence's face.
void SpinningDie(Canvas& canvas, Shot& shot) {
    const bool last = shot.step + 1 == shot.steps;
    const Point centre = Centre(shot.manifest.At("board.die"));
    const double hop = last ? 0 : 10 * std::sin(shot.Phase() * M_PI);
    DrawDie(canvas, {centre.x, centre.y - hop}, 44,
            last ? FaceOf(shot) : 1 + (shot.step * 5 + FaceOf(shot)) % 6,
            last ? 0 : (1 - shot.Phase()) * M_PI);
}

// The throw's endings: what threw the die leaves it settling on the face.
void DiceEnd(Canvas& canvas, Shot& shot) {
    SpinningDie(canvas, shot);
}

void FingerEnd(Canvas& canvas, Shot& shot) {
    SpinningDie(canvas, shot);
    if (shot.step + 1 < shot.steps) {
        const Rect die = shot.manifest.At("board.die");
        const int back = int(std::lround(30 * shot.Phase()));
        canvas.Ellipse({die.left - 30 - back, die.bottom - 18, die.left - 8 - back, die.bottom + 4},
                       Hex(0xFFCC80), 2);
    }
}

void WhackEnd(Canvas& canvas, Shot& shot) {
    SpinningDie(canvas, shot);
    if (shot.step + 1 < shot.steps) {
        const Rect die = shot.manifest.At("board.die");
        const int lift = int(std::lround(40 * shot.Phase()));
        canvas.Box({die.left + 4, die.top - 22 - lift, die.right - 4, die.top - 4 - lift},
                   palette::kPlayers[0], 4, 2);
    }
}

// The train's place and the square it stands on.
const Place& TrainPlace(const Shot& shot) {
    static const Place kNone;
    const Place* place = shot.manifest.FindPlace(shot.file.attributes.Text("place"));
    return place != nullptr ? *place : kNone;
}

// DEFAULT: in along the track from the corner before its station; DICE
// (frames 0..7): standing, puffing harder until the die comes out.
void Train(Canvas& canvas, Shot& shot) {
    const Place& place = TrainPlace(shot);
    const int colour = ColourOf(shot.file.Stem().substr(0, 1));
    const double stop = Square(shot, place.attributes.Number("square")).attributes.Number("path");
    double corner = 0;
    for (const int square : {0, 10, 16, 26}) {
        const double path = Square(shot, square).attributes.Number("path");
        corner = path < stop ? std::max(corner, path) : corner;
    }
    const bool entering = shot.Seq().name == "DEFAULT";
    const double t = entering ? 1 - (1 - shot.Phase()) * (1 - shot.Phase()) : 1;
    const double at = corner + (stop - corner) * t;
    const Point ahead = TrackPoint(shot.manifest, "path", stop + 1);
    const Point behind = TrackPoint(shot.manifest, "path", stop - 1);
    const Point centre = t < 1 ? TrackPoint(shot.manifest, "path", at) : Centre(place.rect);
    DrawTrain(canvas, centre, colour, std::atan2(ahead.y - behind.y, ahead.x - behind.x),
              entering ? 0.3 * (shot.step % 3) : 0.15 * (shot.step + 1));
}

// The train's die, on the train.
void TrainDie(Canvas& canvas, Shot& shot) {
    const bool last = shot.step + 1 == shot.steps;
    const Point centre = Centre(TrainPlace(shot).rect);
    DrawDie(canvas, centre, 26, last ? FaceOf(shot) : 1 + (shot.step * 5 + FaceOf(shot)) % 6,
            last ? 0 : (1 - shot.Phase()) * M_PI);
}

// DEFAULT runs the ride once round; HIGHLIGHT (and the roller's HIGHLIGHT2)
// runs it with a glow over the clicked part.
void Ride(Canvas& canvas, Shot& shot) {
    const Rect ride = shot.manifest.At(shot.file.attributes.Text("place"));
    const std::string stem = shot.file.Stem().substr(3);
    const bool highlight = shot.Seq().name != "DEFAULT";
    const double phase = highlight ? double(shot.step) / shot.steps : shot.Phase();
    canvas.Box(Grow(ride, -1), highlight ? Hex(0xFFF59D) : palette::kPaper, 8);
    DrawPictogram(canvas, stem, Grow(ride, -5), phase);
    if (highlight) {
        DrawGlow(canvas, shot.Where(), 0.7 + 0.3 * std::sin(phase * 2 * M_PI));
    }
}

// A chance card turning over from its edge, then its picture: a booth card
// shows its pair of rides, a move card where it sends the car.
void ChanceCard(Canvas& canvas, Shot& shot) {
    const Rect area = shot.Where();
    const double open = std::min(1.0, (shot.step + 1) / 6.0);
    const int half = int(std::lround(area.Width() / 2.0 * open));
    const int middle = (area.left + area.right) / 2;
    const Rect card{middle - half, area.top, middle + half, area.bottom};
    const Colour back = Hex(0xFFA726);
    if (open < 0.5) {
        canvas.Box(card, back, 12, 3);
        return;
    }
    canvas.Box(card, palette::kPaper, 16, 3);
    canvas.Box({card.left + 8, card.top + 8, card.right - 8, card.top + 48}, back, 10, 2);
    canvas.Label("Chance!", {card.left + 8, card.top + 8, card.right - 8, card.top + 48}, 26);
    const Attributes& a = shot.Seq().attributes;
    std::string text;
    if (a.Has("pair")) {
        const std::string pair = a.Text("pair");
        const int first = std::atoi(pair.c_str());
        const int second = std::atoi(pair.c_str() + pair.find(',') + 1);
        const int w = (card.Width() - 36) / 2;
        for (const auto& [square, left] :
             {std::pair{first, card.left + 12}, std::pair{second, card.left + 24 + w}}) {
            if (const Place* ride = RideOf(shot, square)) {
                DrawPictogram(canvas, ride->attributes.Text("stem"),
                              {left, card.top + 64, left + w, card.top + 64 + w});
            }
        }
        text = "A booth: " + Square(shot, first).attributes.Text("label") + " or " +
               Square(shot, second).attributes.Text("label");
    } else {
        const int square = a.Number("to");
        const Place* ride = RideOf(shot, square);
        const Rect picture{middle - 50, card.top + 60, middle + 50, card.top + 160};
        if (ride != nullptr) {
            DrawPictogram(canvas, ride->attributes.Text("stem"), picture);
        } else {
            DrawCar(canvas, Centre(picture), int(shot.sequence) % 4, 0, 90);
        }
        text = "Drive to " + Square(shot, square).attributes.Text("label");
        if (a.Has("pay")) {
            text = "Pay " + a.Text("pay") + " coins into the pot. " + text;
        }
    }
    canvas.Label(text, {card.left + 10, card.bottom - 88, card.right - 10, card.bottom - 10}, 18);
}

constexpr AnimationKind kKinds[] = {
    {"???car", Car},
    {"glowsq", GlowSquare},
    {"rollouts", InfoPanel},
    {"rollovercurrency", PotCurrency},
    {"rollovercount", PotCount},
    {"loose", Pot},
    {"dicespin", SpinningDie},
    {"diceends", DiceEnd},
    {"fingend", FingerEnd},
    {"velawhackends", WhackEnd},
    {"?train", Train, 1},
    {"?traindice", TrainDie},
    {"ra-*", Ride},
    {"chanshow", ChanceCard},
};

} // namespace

std::span<const AnimationKind> BoardAnimations() {
    return kKinds;
}

} // namespace datagen
