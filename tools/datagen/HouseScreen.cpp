// The haunted house's backdrops: the single room of level 1 (two back walls
// of wallpaper meeting at the corner, floorboards, a carpet where the hoover
// may go, two trapdoors the ghosts come out of), the house of levels 2 and 3
// seen from above (four floors, the walls between the rooms, a fireplace or
// portrait at each entry spot, open doorways) and the house from outside at
// night, shown between two levels. Every region is filled from the game's
// own polygons, so what a child sees is where the rules are.
#include "HouseArt.h"
#include "Screens.h"
#include "Sprites.h"
#include "activities/house/HouseRules.h"

#include <cmath>

namespace datagen {

namespace {

constexpr Rect kScreen{0, 0, 640, 480};
constexpr Colour kNight = Hex(0x1B1530);

void FillPolygon(Canvas& canvas, house::Polygon polygon, Colour colour) {
    FillWhere(
        canvas, kScreen, [&](int x, int y) { return house::InPolygon(polygon, x, y); }, colour);
}

// Boards or tiles: thin lines over a region, every `gap` pixels.
void Grain(Canvas& canvas, house::Polygon polygon, int gap, Colour colour, bool tiles) {
    FillWhere(
        canvas, kScreen,
        [&](int x, int y) {
            return house::InPolygon(polygon, x, y) && (y % gap == 0 || (tiles && x % gap == 0) ||
                                                       (!tiles && (x + (y / gap) * 37) % 90 == 0));
        },
        colour);
}

// A crescent moon on a sky of colour sky.
void Moon(Canvas& canvas, Point at, double radius, Colour sky) {
    canvas.Ellipse(Around(at, 2 * radius, 2 * radius), Hex(0xFFF5C0), 0);
    canvas.Ellipse(Around({at.x + radius * 0.5, at.y - radius * 0.3}, 1.6 * radius, 1.6 * radius),
                   sky, 0);
}

void Window(Canvas& canvas, const Rect& rect) {
    canvas.Box(rect, Hex(0x2A2350), 4, 3);
    Moon(canvas, {rect.left + rect.Width() * 0.35, rect.top + rect.Height() * 0.4}, 8,
         Hex(0x2A2350));
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    cairo_move_to(context, Centre(rect).x, rect.top);
    cairo_line_to(context, Centre(rect).x, rect.bottom);
    cairo_move_to(context, rect.left, Centre(rect).y);
    cairo_line_to(context, rect.right, Centre(rect).y);
    canvas.SetColour(Hex(0x5D4037));
    cairo_set_line_width(context, 3);
    cairo_stroke(context);
}

void Portrait(Canvas& canvas, const Rect& rect) {
    canvas.Box(rect, palette::kGold, 3, 2);
    const Rect inside = Grow(rect, -4);
    canvas.Box(inside, Hex(0x4A3B63), 2, 1);
    DrawGhost(canvas, Centre(inside), inside.Width() * 0.6, inside.Height() * 0.7);
}

// A fireplace just behind an entry spot, purple embers in its grate.
void Fireplace(Canvas& canvas, house::IPoint spot) {
    canvas.Box(Rect{spot.x - 24, spot.y - 30, spot.x + 24, spot.y - 4}, Hex(0x8D6E63), 3, 2);
    canvas.Box(Rect{spot.x - 14, spot.y - 22, spot.x + 14, spot.y - 4}, Hex(0x212121), 3, 1);
    canvas.Ellipse(Rect{spot.x - 8, spot.y - 16, spot.x + 8, spot.y - 4}, Hex(0x7E57C2), 0);
}

// A pointed roof from its left eave over the peak to its right eave.
void Roof(Canvas& canvas, Point left, Point peak, Point right) {
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    cairo_move_to(context, left.x, left.y);
    cairo_line_to(context, peak.x, peak.y);
    cairo_line_to(context, right.x, right.y);
    cairo_close_path(context);
    canvas.FillAndOutline(Hex(0x2C2340), 3);
}

} // namespace

void PaintHouseLevel1(Canvas& canvas, const Manifest&) {
    canvas.Fill(kNight);
    const house::HouseMap& map = house::MapOf(0);
    FillPolygon(canvas, map.rooms[1], Hex(0x6E5A86));
    FillPolygon(canvas, map.rooms[2], Hex(0x5A4870));
    // Wallpaper stripes on both back walls.
    for (int wall = 1; wall <= 2; ++wall) {
        FillWhere(
            canvas, kScreen,
            [&](int x, int y) {
                return house::InPolygon(map.rooms[size_t(wall)], x, y) && (x / 6) % 5 == 0;
            },
            Hex(0x7D6A96));
    }
    FillPolygon(canvas, map.rooms[0], Hex(0x5D4037));
    Grain(canvas, map.rooms[0], 14, Hex(0x4E342E), false);
    FillPolygon(canvas, map.floors[0], Hex(0x8E5B8A));
    Grain(canvas, map.floors[0], 20, Hex(0x9E6B9A), true);
    // The back corner's edge and two windows with the moon.
    cairo_t* context = canvas.Context();
    cairo_new_path(context);
    cairo_move_to(context, 320, 0);
    cairo_line_to(context, 320, 126);
    canvas.SetColour(Hex(0x3E3052));
    cairo_set_line_width(context, 3);
    cairo_stroke(context);
    Window(canvas, Rect{150, 90, 210, 160});
    Window(canvas, Rect{430, 90, 490, 160});
    Portrait(canvas, Rect{238, 40, 282, 96});
    Portrait(canvas, Rect{358, 40, 402, 96});
    // The trapdoors the ghosts come out of.
    for (const house::IPoint spot : map.entries) {
        const Rect door = Around({double(spot.x), double(spot.y) + 10}, 36, 20);
        canvas.Ellipse(door, Hex(0x3E2723), 2);
        canvas.Ellipse(Grow(door, -4), Hex(0x140F1E), 0);
    }
}

void PaintHouseLevel2(Canvas& canvas, const Manifest&) {
    canvas.Fill(kNight);
    const house::HouseMap& map = house::MapOf(1);
    for (int room = 0; room < house::kRooms; ++room) {
        FillPolygon(canvas, map.rooms[size_t(room)], Hex(0x3A2E4D));
    }
    constexpr std::array<Colour, 4> kFloors{Hex(0xA1724E), Hex(0x7FA7B5), Hex(0xB5657E),
                                            Hex(0x9E9E9E)};
    constexpr std::array<Colour, 4> kLines{Hex(0x8B5E3C), Hex(0x6A929F), Hex(0xA0566D),
                                           Hex(0x858585)};
    for (size_t floor = 0; floor < map.floors.size(); ++floor) {
        FillPolygon(canvas, map.floors[floor], kFloors[floor]);
        Grain(canvas, map.floors[floor], floor == 1 || floor == 3 ? 16 : 12, kLines[floor],
              floor == 1 || floor == 3);
    }
    PaintWalls(canvas, kScreen, 4, 11);
    const auto& spots = house::EntrySpotsOf(1);
    Fireplace(canvas, spots[0]);
    Fireplace(canvas, spots[1]);
    Portrait(canvas, Rect{spots[2].x - 18, spots[2].y - 40, spots[2].x + 18, spots[2].y - 4});
}

void PaintDoorHouse(Canvas& canvas, const Manifest&) {
    canvas.Fill(kNight);
    Moon(canvas, {520, 90}, 34, kNight);
    for (int k = 0; k < 40; ++k) {
        const double x = (k * 173) % 640;
        const double y = (k * 97) % 200;
        canvas.Ellipse(Around({x, y}, 2, 2), palette::kPaper, 0);
    }
    canvas.FillRect(Rect{0, 380, 640, 442}, Hex(0x2E4A2E));
    canvas.FillRect(Rect{0, 442, 640, 480}, Hex(0x1F331F));
    // The house: walls, a pointed roof with a tower, windows aglow, the front door.
    canvas.Box(Rect{180, 200, 460, 400}, Hex(0x4A3B63), 4, 3);
    Roof(canvas, {160, 205}, {320, 100}, {480, 205});
    canvas.Box(Rect{370, 70, 420, 160}, Hex(0x4A3B63), 3, 3);
    Roof(canvas, {362, 74}, {395, 30}, {428, 74});
    for (const Rect& window :
         {Rect{210, 240, 260, 290}, Rect{380, 240, 430, 290}, Rect{383, 95, 407, 125}}) {
        canvas.Box(window, Hex(0xFFD54F), 3, 3);
        DrawGhost(canvas, Centre(window), window.Width() * 0.5, window.Height() * 0.6);
    }
    canvas.Box(Rect{290, 300, 350, 400}, Hex(0x6D4C41), 24, 3);
    canvas.Ellipse(Rect{336, 348, 344, 356}, palette::kGold, 1);
    canvas.Box(Rect{270, 396, 370, 410}, Hex(0x795548), 2, 2);
}

} // namespace datagen
