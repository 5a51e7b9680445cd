/*
 * Turns a speech request into the names of the recorded lines that fit it. SpeechCandidates checks
 * the kind, unpacks the four arguments and calls the rule at that index in kRules. The rules build
 * names from a stem, codes out of the board's tables and a variant number, mostly through Range
 * and One. They keep no state, so equal requests give equal lists. A rule that looks something up
 * in a table first checks the argument it uses, and answers with an empty list when there is no
 * line.
 */
#include "board/SpeechRules.h"

#include "board/BoardData.h"
#include "board/ChanceCards.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

using Names = std::vector<std::string>;

// The meaning depends on the rule. For the activity rules a is the type, b the level from 0, c
// nonzero in a free run, and d a detail of help or loss; elsewhere a may be a square, a colour, a
// card or a flag.
struct Args {
    int32_t a, b, c, d;
};

// Activity type ids.
enum : int32_t {
    // These ids index kActivityRides in ActivityCode, so their values must follow that table's
    // order.
    kRollerType = 0,
    kHauntedType = 1,
    kWaterSlideType = 2,
    kHeliType = 3,
    kMiniGolfType = 4,
    kBumperType = 5,
    kFerrisType = 6,
    kMerryType = 7,
};

// The booths whose own lines are stored under another ride's code.
constexpr int32_t kHauntedBooth = 6;
// Used for the ride's own and rollover lines only; its other booth lines take the code from
// kRides.
constexpr int32_t kHeliBooth = 10;
constexpr int32_t kBumperBooth = 12;
constexpr std::string_view kHeliNameCode = "HR";

// Squares announced on landing (chance squares are announced by kind).
struct SquareLine {
    int32_t square;
    std::string_view stem;
};
// Searched by square, so the order is free. A square that is neither here nor a chance square gets
// no announcement.
constexpr std::array<SquareLine, 9> kSquareLines{{{0, "GO"},
                                                  {5, "YLR_A"},
                                                  {13, "GLR"},
                                                  {21, "BLR"},
                                                  {29, "RLR"},
                                                  {8, "S_FW"},
                                                  {24, "WA"},
                                                  {10, "LU"},
                                                  {26, "GLU"}}};

// Help on the special squares.
constexpr std::array<SquareLine, 3> kSpecialSquareHelp{
    {{8, "H_FIRE"}, {24, "H_WA"}, {26, "H_GLU"}}};

// Both ends are included. The low bound matters before a cast to size_t, where a negative value
// would become a huge index.
bool Within(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

// stem_1 .. stem_count, each followed by suffix.
Names Range(std::string_view stem, int32_t count, std::string_view suffix = "") {
    Names names;
    for (int32_t variant = 1; variant <= count; ++variant) {
        // The suffix follows the number: stem O_BC, count 3 and suffix A give O_BC_1A, O_BC_2A and
        // O_BC_3A.
        names.push_back(std::string(stem) + "_" + std::to_string(variant) + std::string(suffix));
    }
    return names;
}

Names One(std::string_view name) {
    return {std::string(name)};
}

std::string Digit(int32_t value) {
    return std::to_string(value);
}

// "" for an unknown colour.
std::string_view ColourCode(int32_t colour) {
    return Within(colour, 0, kColourCount - 1) ? kColours[size_t(colour)].speechCode : "";
}

// The colour's capital initial, as in R_RW_1 and EG_RL_1.
std::string ColourInitial(int32_t colour) {
    // Indexes without a check, so callers first make sure that ColourCode is not empty.
    return std::string(1, char(std::toupper(kColours[size_t(colour)].letter)));
}

// The booth must be valid: -1, which BoothOn gives for no booth, has to be turned away before this
// call.
std::string_view BoothCode(int32_t booth) {
    return kRides[size_t(booth)].speechCode;
}

std::string_view ActivityCode(int32_t type) {
    // Goes from the activity to its square, from the square to its booth and from the booth to its
    // code, so the type must have passed ValidType.
    return BoothCode(kSquares[size_t(kActivityRides[size_t(type)].square)].booth);
}

bool ValidType(int32_t type) {
    return Within(type, 0, kActivityCount - 1);
}

// Rides whose introduction, win and loss lines do not depend on the run.
bool SameInEveryRun(int32_t type) {
    return type == kRollerType || type == kFerrisType || type == kMerryType;
}

// "I_HH", or "LE2_HH" in a free run at level 1.
std::string LevelStem(std::string_view board, std::string_view free, const Args& r) {
    const std::string code(ActivityCode(r.a));
    // The level is left out on the board and for rides whose lines are the same in every run.
    // Otherwise level 0 is spoken of as 1.
    if (r.c == 0 || SameInEveryRun(r.a)) {
        return std::string(board) + "_" + code;
    }
    return std::string(free) + Digit(r.b + 1) + "_" + code;
}

bool ValidActivity(const Args& r) {
    // The level is checked only in a free run, as the board's names do not use it.
    return ValidType(r.a) && (r.c == 0 || Within(r.b, 0, 2));
}

Names ActivityIntro(const Args& r) {
    return ValidActivity(r) ? Range(LevelStem("I", "LE", r), 3) : Names{};
}

Names ActivityFreeRunHelp(const Args& r) {
    const std::string code(ActivityCode(r.a));
    // ActivityHelp has already checked the type and the level, so b is 0 to 2 here.
    switch (r.a) {
    case kRollerType:
        return One("HM_RC_1");
    case kHauntedType:
    case kWaterSlideType:
        return Range("H" + Digit(r.b + 1) + "_" + code, 3);
    case kMiniGolfType:
        // The first two levels share their lines; only level 2 has its own.
        return Range(r.b == 2 ? "H3_MG" : "H1_MG", 3);
    case kBumperType:
        // Level 0 has three variants, the higher ones a single line each: H2_BC_1 and H3_BC_1.
        return r.b == 0 ? Range("H1_BC", 3) : One("H" + Digit(r.b + 1) + "_BC_1");
    case kFerrisType:
        return Range("H_FW", 3);
    default: // helicopter, merry-go-round
        return Range("H1_" + code, 3);
    }
}

Names ActivityHelp(const Args& r) {
    if (!ValidActivity(r)) {
        return {};
    }
    if (r.c != 0) {
        return ActivityFreeRunHelp(r);
    }
    // On the board d chooses between two sets: for a ride coded HH, nonzero gives H_HH_1 to H_HH_3
    // and 0 gives H_HHO_1 to H_HHO_3.
    const std::string stem = "H_" + std::string(ActivityCode(r.a)) + (r.d != 0 ? "" : "O");
    return r.a == kRollerType ? One(stem + "_1") : Range(stem, 3);
}

Names ActivityWon(const Args& r) {
    if (!ValidActivity(r)) {
        return {};
    }
    if (r.a == kRollerType) {
        return Range("W_RC", 5);
    }
    if (r.c != 0 && r.a == kHeliType) {
        static constexpr std::array<std::string_view, 3> kSuffixes{"", "A", ""};
        // Levels 1 and 2 share the stem W3_HE and differ by suffix: level 1 takes W3_HE_1A to
        // W3_HE_3A, level 2 takes W3_HE_1 to W3_HE_3.
        return Range(r.b == 0 ? "W1_HE" : "W3_HE", 3, kSuffixes[size_t(r.b)]);
    }
    if (r.c != 0 && r.a == kBumperType) {
        // Level 0 is stored under WM_BC, while levels 1 and 2 follow the usual numbering as W2_BC
        // and W3_BC.
        return Range(r.b == 0 ? std::string("WM_BC") : "W" + Digit(r.b + 1) + "_BC", 3);
    }
    // Both stems are W, so only the level's digit tells a free run's win from one on the board.
    return Range(LevelStem("W", "W", r), 3);
}

// photo is the roller coaster's photo result; 0 to 2 is a poor photo.
Names ActivityLost(const Args& r) {
    if (!ValidActivity(r)) {
        return {};
    }
    if (r.a == kRollerType) {
        // Any d outside 0 to 2, negative ones included, gives L_RC_1.
        return One(Within(r.d, 0, 2) ? "L_RC_2" : "L_RC_1");
    }
    return Range(LevelStem("L", "L", r), 3);
}

Names RollPrompt(const Args& r) {
    // Tested before the colour, so the computer's prompt comes whatever colour is passed.
    if (r.b == 0) {
        return Range("D_CO", 3);
    }
    const std::string_view colour = ColourCode(r.a);
    return colour.empty() ? Names{} : Range("D_" + std::string(colour), r.c == 0 ? 4 : 5);
}

// P3_RE, 1W3_RE, 2W3_RE: prefix, die, colour.
Names DieLine(std::string_view prefix, const Args& r, int32_t count) {
    const std::string_view colour = ColourCode(r.a);
    // Refuses a die value outside 1 to 6 as well as an unknown colour, since no line is named for
    // either.
    if (colour.empty() || !Within(r.b, 1, 6)) {
        return {};
    }
    return Range(std::string(prefix) + Digit(r.b) + "_" + std::string(colour), count);
}

Names SquareAnnouncement(const Args& r) {
    if (!Within(r.a, 0, kSquareCount - 1)) {
        return {};
    }
    // The kind decides first, so chance squares need no entries in kSquareLines.
    if (kSquares[size_t(r.a)].kind == SquareKind::CHANCE) {
        return Range("C_CH", 3);
    }
    const auto found = std::find_if(kSquareLines.begin(), kSquareLines.end(),
                                    [&](const SquareLine& line) { return line.square == r.a; });
    return found != kSquareLines.end() ? Range(found->stem, 3) : Names{};
}

// The booth on a square, -1 when it has none.
int32_t BoothOn(int32_t square) {
    // A square off the board gives -1 too, so callers need one test for both cases.
    return Within(square, 0, kSquareCount - 1) ? kSquares[size_t(square)].booth : -1;
}

Names BoothLine(std::string_view prefix, const Args& r) {
    const int32_t booth = BoothOn(r.a);
    return booth < 0 ? Names{} : Range(std::string(prefix) + std::string(BoothCode(booth)), 3);
}

Names PayFare(const Args& r) {
    const int32_t booth = BoothOn(r.a);
    if (booth < 0) {
        return {};
    }
    const std::string stem = "P_" + std::string(BoothCode(booth));
    // A nonzero b asks for the fourth variant alone, which is never among the three ordinary ones.
    return r.b != 0 ? One(stem + "_4") : Range(stem, 3);
}

// The own lines: the haunted house's are stored as O_BC_1..3, the bumper
// cars' as O_BC_1A..3A and the helicopter's under HR.
Names OwnBooth(const Args& r) {
    const int32_t booth = BoothOn(r.a);
    switch (booth) {
    case -1:
        return {};
    case kHauntedBooth:
        return Range("O_BC", 3);
    case kBumperBooth:
        // The suffix alone keeps these apart from the haunted house's lines, which share the stem.
        return Range("O_BC", 3, "A");
    case kHeliBooth:
        return Range("O_" + std::string(kHeliNameCode), 3);
    default:
        return Range("O_" + std::string(BoothCode(booth)), 3);
    }
}

std::string_view CardAnnouncement(int32_t card) {
    return Within(card, 0, kChanceCardCount - 1) ? kChanceCards[size_t(card)].announcement : "";
}

Names RideName(const Args& r) {
    if (!Within(r.a, 0, kBoothCount - 1)) {
        return {};
    }
    // The helicopter's name is stored as R_HR_1, so its table code must not be used here.
    const std::string_view code = r.a == kHeliBooth ? kHeliNameCode : BoothCode(r.a);
    return One("R_" + std::string(code) + "_1");
}

// H_RE_1 for a person, H_CO_1 for the computer.
Names PlayerHelp(std::string_view prefix, const Args& r) {
    // The computer is recognised by b alone; its colour is not looked at.
    if (r.b == 0) {
        return One(std::string(prefix) + "_CO_1");
    }
    const std::string_view colour = ColourCode(r.a);
    return colour.empty() ? Names{} : One(std::string(prefix) + "_" + std::string(colour) + "_1");
}

Names OutOfMoney(const Args& r) {
    // With b at 1 only a matters. Otherwise the colour in c names the player, and its code is
    // checked before ColourInitial indexes with it.
    if (r.b == 1) {
        return Range(r.a != 0 ? "EG_PL" : "EG_CI", 3);
    }
    return ColourCode(r.c).empty() ? Names{} : Range("EG_" + ColourInitial(r.c) + "L", 3);
}

Names Winner(const Args& r) {
    if (r.a == 0) {
        return One("EG_CW_1");
    }
    static constexpr std::array<std::string_view, 3> kStems{"EG_W", "EG_W2", "EG_W3"};
    // The value 1 to 3 picks EG_W, EG_W2 or EG_W3; it is ignored when a is 0.
    return Within(r.b, 1, 3) ? Range(kStems[size_t(r.b - 1)], 3) : Names{};
}

// Fills the places of kinds without a line. An entry left out at the end of the table would be a
// null pointer, and calling it would crash.
Names Nothing(const Args&) {
    return {};
}

using Rule = Names (*)(const Args&);

// The rule of each kind, indexed by kind.
const std::array<Rule, kSpeechKindCount> kRules{
    /* 0 */ ActivityIntro,
    /* 1 */ ActivityHelp,
    /* 2 */ ActivityWon,
    /* 3 */ ActivityLost,
    /* 4 */ RollPrompt,
    /* 5 */ [](const Args& r) { return DieLine("P", r, 3); },
    /* 6 */ [](const Args& r) { return DieLine("1W", r, 2); },
    /* 7 */ [](const Args& r) { return DieLine("2W", r, 2); },
    /* 8 */ SquareAnnouncement,
    /* 9 */ [](const Args&) { return Range("RAIL", 3); },
    /* 10 */
    [](const Args& r) {
        // Spelled out because only the second and third names carry the A, which Range cannot
        // produce.
        return r.a > 0 ? Names{"LC_W_1", "LC_W_2A", "LC_W_3A"} : Range("LC_L", 3);
    },
    /* 11 */
    [](const Args& r) { return Within(r.a, 1, 9) ? Range("M_W" + Digit(r.a), 3) : Names{}; },
    /* 12 */ [](const Args&) { return Range("M_WS", 3); },
    /* 13 */ [](const Args&) { return Range("H_MO", 3); },
    /* 14 */ [](const Args&) { return Range("M_CS", 3); },
    /* 15 */
    [](const Args& r) {
        // Only the even fares 2 to 10 have lines, numbered by half the fare: 6 gives WDP_3 when a
        // is nonzero, else WDPC_3.
        const bool fare = Within(r.b, 2, 10) && r.b % 2 == 0;
        return fare ? One((r.a != 0 ? "WDP_" : "WDPC_") + Digit(r.b / 2)) : Names{};
    },
    /* 16 */ [](const Args& r) { return Range("M_WP", 3, r.a < 6 ? "A" : "B"); },
    /* 17 */ [](const Args& r) { return BoothLine("B_", r); },
    /* 18 */ PayFare,
    /* 19 */ OwnBooth,
    /* 20 */
    [](const Args& r) {
        // An empty code covers a card number out of range, which would otherwise produce the name
        // C__1.
        const std::string_view code = CardAnnouncement(r.a);
        return code.empty() ? Names{} : One("C_" + std::string(code) + "_1");
    },
    /* 21 */ [](const Args&) { return One("C_FB_A_1"); },
    /* 22 */ [](const Args&) { return One("C_FB_E_1"); },
    /* 23 */ [](const Args&) { return One("C_FB_B_1"); },
    /* 24 */ [](const Args& r) { return One(r.a == 1 ? "C_FBH_F" : "C_FB_E_1"); },
    /* 25 */ [](const Args&) { return Range("GO_G$", 3); },
    /* 26 */ [](const Args&) { return Range("GO_N$", 3); },
    /* 27 */ [](const Args&) { return Range("GO_V$", 3); },
    /* 28 */ Nothing,
    /* 29 */
    [](const Args& r) {
        return ColourCode(r.a).empty() ? Names{} : One("R_" + ColourInitial(r.a) + "W_1");
    },
    /* 30 */ [](const Args& r) { return One(r.a == 1 ? "I_H_1" : "I_H_2"); },
    /* 31 */ [](const Args& r) { return PlayerHelp("H", r); },
    /* 32 */ [](const Args& r) { return PlayerHelp("H1", r); },
    /* 33 */ [](const Args&) { return One("H_WRONG"); },
    /* 34 */ [](const Args& r) { return One(r.a != 0 ? "H_RAIL" : "H_RAIL_C"); },
    /* 35 */ [](const Args& r) { return CardAnnouncement(r.a).empty() ? Names{} : One("H_CH"); },
    /* 36 */ Nothing,
    /* 37 */
    [](const Args& r) {
        const auto found = std::find_if(kSpecialSquareHelp.begin(), kSpecialSquareHelp.end(),
                                        [&](const SquareLine& line) { return line.square == r.a; });
        return found != kSpecialSquareHelp.end() ? One(found->stem) : Names{};
    },
    /* 38 */
    [](const Args& r) {
        // With a at 0 the line is the same as kind 23's and b is not checked.
        if (r.a == 0) {
            return One("C_FB_B_1");
        }
        return Within(r.b, 0, 1) ? One(r.b == 1 ? "H_FB_M_3" : "H_FB_M_1") : Names{};
    },
    /* 39 */ RideName,
    /* 40 */ [](const Args& r) { return Range(r.a != 0 ? "SBW" : "CSBW", 3); },
    /* 41 */ [](const Args&) { return One("CBF_1"); },
    /* 42 */ [](const Args&) { return Range("CRB", 3); },
    /* 43 */ OutOfMoney,
    /* 44 */ Winner,
    /* 45 */ [](const Args&) { return One("EG_PA_1"); },
    /* 46 */ [](const Args& r) { return One(r.a != 0 ? "R_PLAY_1" : "R_QUIT_1"); },
    /* 47 */ [](const Args&) { return One("EXIT_NS"); },
    /* 48 */ [](const Args& r) { return One(r.a != 0 ? "R_EXIT_Y" : "R_EXITN"); },
    /* 49 */ [](const Args& r) { return One(r.a != 0 ? "R_GAME" : "R_EX_1"); },
    /* 50 */ [](const Args&) { return One("I_MM_1"); },
    /* 51 */ RideName,
};

// Rollover names, the payment's thanks and the activity results play out.
constexpr std::array<int32_t, 6> kUnskippableKinds{29, 49, 51, 14, 2, 3};

} // namespace

std::vector<std::string> SpeechCandidates(const SpeechRequest& request) {
    // Also catches the -1 of a request that was never made, before it is used as an index.
    if (!Within(request.kind, 0, kSpeechKindCount - 1)) {
        return {};
    }
    const auto& [a, b, c, d] = request.arguments;
    return kRules[size_t(request.kind)](Args{a, b, c, d});
}

bool SpeechSkippable(int32_t kind) {
    // A kind missing from the list can be cut, and that includes unknown kinds. Kinds 39 and 51
    // share the rule RideName, but only 51 plays out.
    return std::find(kUnskippableKinds.begin(), kUnskippableKinds.end(), kind) ==
           kUnskippableKinds.end();
}
