// The board's rules as constant data: the colours, the 32 squares of the
// track, the sixteen rides with their booths in eight colour pairs, and the
// eight rides that lead to activities.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int kColourCount = 4;
inline constexpr int kSquareCount = 32;
inline constexpr int kBoothCount = 16;
inline constexpr int kGroupCount = 8;
inline constexpr int kActivityCount = 8;
inline constexpr int kMaxPlayers = 4;
inline constexpr int32_t kStartingMoney = 31;
inline constexpr int32_t kPassRewardAmount = 2;

// Colour ids order every per-colour table, sprite sequence, click area and
// speech name.
enum Colour : int32_t { kRed = 0, kYellow = 1, kBlue = 2, kGreen = 3 };

struct ColourInfo {
    std::string_view name;       // in the game log
    std::string_view sequence;   // in colour-keyed animations
    char letter;                 // in file names such as "dbooth_j%cg%d"
    std::string_view speechCode; // in speech names
};

inline constexpr std::array<ColourInfo, kColourCount> kColours{{
    {"red", "RED", 'r', "RE"},
    {"yellow", "YELLOW", 'y', "YE"},
    {"blue", "BLUE", 'b', "BL"},
    {"green", "GREEN", 'g', "GR"},
}};

enum class SquareKind : uint8_t {
    GO,
    CHANCE,
    RIDE,
    ACTIVITY_RIDE,
    RAIL,
    SHOW,
    LUNCH,
    LOOSE_CHANGE,
    GO_TO_LUNCH,
};

inline constexpr std::array<std::string_view, 9> kSquareKindNames{
    "GO",   "CHANCE", "RIDE",         "ACTIVITY_RIDE", "RAIL",
    "SHOW", "LUNCH",  "LOOSE_CHANGE", "GO_TO_LUNCH"};

constexpr std::string_view SquareKindName(SquareKind kind) {
    return kSquareKindNames[size_t(kind)];
}

struct SquareInfo {
    SquareKind kind;
    int8_t booth;           // -1 none
    int8_t group;           // -1 none
    int32_t amount;         // booth price, or what a show or go-to-lunch square takes
    int8_t partner;         // the other booth of the pair, -1 none
    std::string_view stem;  // the ride's or special square's name
    int32_t pathPosition;   // the token's position on the track, 0 to 199
    int32_t cameraFrame;    // the frame of the chance-move film that shows it
    std::string_view video; // played after a fare or a show; empty for none
};

// clang-format off
inline constexpr std::array<SquareInfo, kSquareCount> kSquares{{
    {SquareKind::GO,            -1, -1, 2, -1, "go",           0,   198, ""},
    {SquareKind::CHANCE,        -1, -1, 0, -1, "chance",       8,   6,   ""},
    {SquareKind::RIDE,           0,  0, 1,  3, "balloon",      13,  12,  "fmv/bs12.bik"},
    {SquareKind::RIDE,           1,  0, 1,  2, "cotton",       18,  17,  "fmv/cc12.bik"},
    {SquareKind::CHANCE,        -1, -1, 0, -1, "chance",       24,  22,  ""},
    {SquareKind::RAIL,          -1, -1, 0, -1, "yellow rail",  30,  29,  ""},
    {SquareKind::RIDE,           2,  1, 2,  7, "puppet",       35,  34,  "fmv/ps12.bik"},
    {SquareKind::RIDE,           3,  1, 2,  6, "magic",        40,  39,  "fmv/ms12.bik"},
    {SquareKind::SHOW,          -1, -1, 2, -1, "fireworks",    46,  44,  "fmv/fire12.bik"},
    {SquareKind::CHANCE,        -1, -1, 0, -1, "chance",       53,  51,  ""},
    {SquareKind::LUNCH,         -1, -1, 0, -1, "lunch",        61,  59,  ""},
    {SquareKind::ACTIVITY_RIDE,  4,  2, 2, 12, "roller",       68,  66,  "fmv/rc12.bik"},
    {SquareKind::RIDE,           5,  2, 2, 11, "paddle",       74,  73,  "fmv/pb12.bik"},
    {SquareKind::RAIL,          -1, -1, 0, -1, "green rail",   81,  79,  ""},
    {SquareKind::ACTIVITY_RIDE,  6,  3, 3, 15, "house",        87,  85,  "fmv/hh12.bik"},
    {SquareKind::RIDE,           7,  3, 3, 14, "video",        93,  92,  "fmv/va12.bik"},
    {SquareKind::LOOSE_CHANGE,  -1, -1, 0, -1, "loose change", 100, 98,  ""},
    {SquareKind::CHANCE,        -1, -1, 0, -1, "chance",       107, 106, ""},
    {SquareKind::RIDE,           8,  4, 3, 19, "pony",         113, 112, "fmv/pr12.bik"},
    {SquareKind::ACTIVITY_RIDE,  9,  4, 3, 18, "water",        118, 117, "fmv/ws12.bik"},
    {SquareKind::CHANCE,        -1, -1, 0, -1, "chance",       124, 122, ""},
    {SquareKind::RAIL,          -1, -1, 0, -1, "blue rail",    130, 129, ""},
    {SquareKind::ACTIVITY_RIDE, 10,  5, 4, 23, "heli",         135, 134, "fmv/hr12.bik"},
    {SquareKind::ACTIVITY_RIDE, 11,  5, 4, 22, "minigolf",     140, 139, "fmv/mg12.bik"},
    {SquareKind::SHOW,          -1, -1, 2, -1, "water show",   146, 144, "fmv/water12.bik"},
    {SquareKind::CHANCE,        -1, -1, 0, -1, "chance",       154, 151, ""},
    {SquareKind::GO_TO_LUNCH,   -1, -1, 3, -1, "go to lunch",  160, 158, ""},
    {SquareKind::ACTIVITY_RIDE, 12,  6, 4, 28, "bumper",       168, 166, "fmv/bc12.bik"},
    {SquareKind::ACTIVITY_RIDE, 13,  6, 4, 27, "ferris",       174, 173, "fmv/fw12.bik"},
    {SquareKind::RAIL,          -1, -1, 0, -1, "red rail",     181, 179, ""},
    {SquareKind::RIDE,          14,  7, 5, 31, "loop",         187, 185, "fmv/ltl12.bik"},
    {SquareKind::ACTIVITY_RIDE, 15,  7, 5, 30, "merry",        194, 192, "fmv/mgr12.bik"},
}};
// clang-format on

struct RideInfo {
    int8_t square;
    std::string_view stem;
    std::string_view animation;  // played over the board on landing and at idle moments
    std::string_view sound;      // played with the animation
    std::string_view speechCode; // the ride's field in speech names
    int8_t activity;             // activity type, -1 none
};

// clang-format off
inline constexpr std::array<RideInfo, kBoothCount> kRides{{
    {2,  "balloon",  "data/gfx/RideAnims/ra-balloon.gas",  "board/sprites/rabs",        "BS", -1},
    {3,  "cotton",   "data/gfx/RideAnims/ra-cotton.gas",   "board/sprites/racc",        "CC", -1},
    {6,  "puppet",   "data/gfx/RideAnims/ra-puppet.gas",   "board/sprites/raps",        "PS", -1},
    {7,  "magic",    "data/gfx/RideAnims/ra-magic.gas",    "board/sprites/rams",        "MS", -1},
    {11, "roller",   "data/gfx/RideAnims/ra-roller.gas",   "board/sprites/rarc",        "RC",  0},
    {12, "paddle",   "data/gfx/RideAnims/ra-paddle.gas",   "board/sprites/rapb",        "PB", -1},
    {14, "house",    "data/gfx/RideAnims/ra-house.gas",    "board/sprites/rahh",        "HH",  1},
    {15, "video",    "data/gfx/RideAnims/ra-video.gas",    "board/sprites/rava",        "VA", -1},
    {18, "pony",     "data/gfx/RideAnims/ra-pony.gas",     "board/sprites/rapr",        "PR", -1},
    {19, "water",    "data/gfx/RideAnims/ra-water.gas",    "board/sprites/raws",        "WS",  2},
    {22, "heli",     "data/gfx/RideAnims/ra-heli.gas",     "board/sprites/rahr",        "HE",  3},
    {23, "minigolf", "data/gfx/RideAnims/ra-minigolf.gas", "board/sprites/ramg",        "MG",  4},
    {27, "bumper",   "data/gfx/RideAnims/ra-bumper.gas",   "board/sprites/rabc",        "BC",  5},
    {28, "ferris",   "data/gfx/RideAnims/ra-ferris.gas",   "board/sprites/rafw",        "FW",  6},
    {30, "loop",     "data/gfx/RideAnims/ra-loop.gas",     "board/sprites/looptheloop", "LL", -1},
    {31, "merry",    "data/gfx/RideAnims/ra-merry.gas",    "board/sprites/ramgr",       "MR",  7},
}};
// clang-format on

// Activity type ids: 0 roller coaster, 1 haunted house, 2 water slide,
// 3 helicopter, 4 mini golf, 5 bumper cars, 6 Ferris wheel, 7 merry-go-round.
struct ActivityRide {
    int8_t square;
    int8_t type;
};

inline constexpr std::array<ActivityRide, kActivityCount> kActivityRides{
    {{11, 0}, {14, 1}, {19, 2}, {22, 3}, {23, 4}, {27, 5}, {28, 6}, {31, 7}}};

// The time an activity's stage is given, in seconds, by activity type.
inline constexpr std::array<int32_t, kActivityCount> kActivitySeconds{60, 60, 60, 60,
                                                                      30, 60, 20, 40};

// The stem of the ride that leads to an activity type ("bumper"), which
// also names the activity in the game log; empty for no such type.
constexpr std::string_view ActivityStem(int32_t type) {
    for (const RideInfo& ride : kRides) {
        if (ride.activity >= 0 && ride.activity == type) {
            return ride.stem;
        }
    }
    return {};
}

// The activity type of a square, or -1 when it leads to none.
constexpr int32_t ActivityTypeOfSquare(int32_t square) {
    for (const ActivityRide& ride : kActivityRides) {
        if (ride.square == square) {
            return ride.type;
        }
    }
    return -1;
}
