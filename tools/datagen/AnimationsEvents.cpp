// What happens to a car on the special squares, played in the token's place:
// the jump off the start, passing it, the shows, the pot, the stations and
// the trip to lunch; and the fireworks and water show over the board.
#include "Animations.h"
#include "Sprites.h"

#include <array>
#include <cmath>

namespace datagen {

namespace {

int CarColour(const Shot& shot) {
    const int named = ColourOf(shot.Seq().name);
    return named >= 0 ? named : ColourOf(shot.file.Stem().substr(3, 1));
}

// The path position of the square whose attribute key has the given value.
double PathOf(const Shot& shot, std::string_view key, std::string_view value) {
    for (const Place* square : shot.manifest.PlacesStartingWith("board.sq")) {
        if (square->attributes.Text(key) == value) {
            return square->attributes.Number("path");
        }
    }
    return 0;
}

double PathOfSquare(const Shot& shot, int square) {
    const auto squares = shot.manifest.PlacesStartingWith("board.sq");
    return size_t(square) < squares.size() ? squares[size_t(square)]->attributes.Number("path") : 0;
}

// The car between two path positions, raised by an arc of the given height.
void Hop(Canvas& canvas, const Shot& shot, double from, double to, double height, double spin = 0) {
    const double t = shot.Phase();
    const int colour = CarColour(shot);
    const Token start = TokenAt(shot.manifest, colour, from);
    const Token end = TokenAt(shot.manifest, colour, to);
    if (t >= 1) {
        DrawCar(canvas, end.centre, colour, end.heading);
        return;
    }
    const Point at{start.centre.x + (end.centre.x - start.centre.x) * t,
                   start.centre.y + (end.centre.y - start.centre.y) * t -
                       height * std::sin(t * M_PI)};
    DrawCar(canvas, at, colour, start.heading + spin * t, 22 * (1 + 0.4 * std::sin(t * M_PI)));
}

// Off the start square in one leap, landing where the car drives on from (square 6).
void Start(Canvas& canvas, Shot& shot) {
    Hop(canvas, shot, 0, PathOfSquare(shot, 6), 60);
}

// Over the start square with the coins it earns.
void PassStart(Canvas& canvas, Shot& shot) {
    const double t = shot.Phase();
    const int colour = CarColour(shot);
    const Token token = TokenAt(shot.manifest, colour, kLap - 12 + 24 * t);
    const Point start = Centre(shot.manifest.At("board.sq00"));
    for (int coin = 0; coin < 2; ++coin) {
        DrawCoin(canvas, {start.x - 10 + 20 * coin, start.y - 8 - 40 * t}, 7);
    }
    DrawCar(canvas, token.centre, colour, token.heading);
}

// Standing on its square while something happens around it.
using Happening = void (*)(Canvas&, Point, double);

void Fireworks(Canvas& canvas, Point car, double t) {
    for (int burst = 0; burst < 3; ++burst) {
        const double age = std::fmod(t * 2 + burst / 3.0, 1.0);
        DrawBurst(canvas, {car.x - 20 + burst * 20, car.y - 45 + burst % 2 * 10}, 28, age, burst);
    }
}

void Fountain(Canvas& canvas, Point car, double t) {
    for (int jet = 0; jet < 3; ++jet) {
        const int height = int(std::lround(16 + 22 * std::abs(std::sin(t * 2 * M_PI + jet))));
        const int x = int(car.x) - 22 + jet * 18;
        canvas.Box({x, int(car.y) + 10 - height, x + 8, int(car.y) + 12}, Hex(0x4FC3F7), 4, 1.5);
    }
}

void CoinRain(Canvas& canvas, Point car, double t) {
    for (int coin = 0; coin < 4; ++coin) {
        const double fall = std::fmod(t * 2 + coin * 0.25, 1.0);
        DrawCoin(canvas, {car.x - 18 + coin * 12, car.y - 40 + 36 * fall}, 5);
    }
}

void Happen(Canvas& canvas, const Shot& shot, double path, Happening happening) {
    const int colour = CarColour(shot);
    const Token token = TokenAt(shot.manifest, colour, path);
    const double t = shot.Phase();
    const double bob = t < 1 ? 3 * std::sin(t * 6 * M_PI) : 0;
    if (t < 1) {
        happening(canvas, token.centre, t);
    }
    DrawCar(canvas, {token.centre.x, token.centre.y - bob}, colour, token.heading);
}

void AtFireworks(Canvas& canvas, Shot& shot) {
    Happen(canvas, shot, PathOf(shot, "label", "Fireworks"), Fireworks);
}

void AtWaterShow(Canvas& canvas, Shot& shot) {
    Happen(canvas, shot, PathOf(shot, "label", "Water Show"), Fountain);
}

void AtLooseChange(Canvas& canvas, Shot& shot) {
    Happen(canvas, shot, PathOf(shot, "kind", "LOOSE_CHANGE"), CoinRain);
}

// A station: its train runs past behind the car, which bounces as it goes.
void AtStation(Canvas& canvas, Shot& shot) {
    const int rail = ColourOf(shot.file.Stem().substr(5, 1));
    double path = 0;
    for (const Place* square : shot.manifest.PlacesStartingWith("board.sq")) {
        if (square->attributes.Text("kind") == "RAIL" &&
            square->attributes.Number("colour", -1) == rail) {
            path = square->attributes.Number("path");
        }
    }
    const double t = shot.Phase();
    if (t < 1) {
        const double at = path - 20 + 40 * t;
        const Point ahead = TrackPoint(shot.manifest, "path", at + 1);
        const Point behind = TrackPoint(shot.manifest, "path", at - 1);
        DrawTrain(canvas, TrackPoint(shot.manifest, "path", at), rail,
                  std::atan2(ahead.y - behind.y, ahead.x - behind.x), std::fmod(t * 3, 1.0));
    }
    Happen(canvas, shot, path, [](Canvas&, Point, double) {});
}

// From the go-to-lunch corner across the board to lunch, spinning.
void ToLunch(Canvas& canvas, Shot& shot) {
    Hop(canvas, shot, PathOf(shot, "kind", "GO_TO_LUNCH"), PathOf(shot, "kind", "LUNCH"), 90,
        4 * M_PI);
}

// Bursts over the show's place; gone when it ends.
void FireworksShow(Canvas& canvas, Shot& shot) {
    const Rect sky = shot.Where();
    if (shot.step + 1 == shot.steps) {
        return;
    }
    constexpr std::array<std::pair<double, double>, 4> kBursts{
        {{0.25, 0.3}, {0.7, 0.25}, {0.5, 0.55}, {0.2, 0.65}}};
    for (size_t burst = 0; burst < kBursts.size(); ++burst) {
        const double age = std::fmod(shot.Phase() * 2 + burst * 0.27, 1.0);
        DrawBurst(canvas,
                  {sky.left + kBursts[burst].first * sky.Width(),
                   sky.top + kBursts[burst].second * sky.Height()},
                  std::min(sky.Width(), sky.Height()) * 0.3, age, int(burst));
    }
}

void WaterShow(Canvas& canvas, Shot& shot) {
    const Rect pool = shot.Where();
    const double fade = std::sin(shot.Phase() * M_PI);
    for (int jet = 0; jet < 6; ++jet) {
        const int width = pool.Width() / 6;
        const int x = pool.left + jet * width + width / 4;
        const int height = int(std::lround(
            fade * (pool.Height() - 20) * (0.5 + 0.5 * std::abs(std::sin(shot.step * 0.4 + jet)))));
        if (height > 4) {
            canvas.Box({x, pool.bottom - 10 - height, x + width / 2, pool.bottom - 6},
                       Hex(0xB3E5FC), 8, 2);
        }
    }
}

constexpr AnimationKind kKinds[] = {
    {"sm_?_start", Start},       {"sm_?_go", PassStart},          {"sm_?_fire", AtFireworks},
    {"sm_?_water", AtWaterShow}, {"sm_?_loose", AtLooseChange},   {"sm_?_?rail", AtStation},
    {"sm_gotolunch", ToLunch},   {"fx_fireworks", FireworksShow}, {"fx_watershow", WaterShow},
};

} // namespace

std::span<const AnimationKind> EventAnimations() {
    return kKinds;
}

} // namespace datagen
