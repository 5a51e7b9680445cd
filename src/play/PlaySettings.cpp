/*
 * Turns environment strings into a PlaySettings, refusing robot and activity values that do not
 * parse in full. ReadPlaySettings fetches the variables through the lookup it is given and hands
 * the robot's to ReadRobot and the activity's to ReadActivity, which answer false with a message
 * quoting the variable and its value. Reading stops at the first fault. The result is gathered in
 * a local object and moved out at the end, so a failed read leaves the caller's settings
 * unchanged.
 */
#include "play/PlaySettings.h"

#include "board/ActivityFactory.h"
#include "board/BoardData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kPlayerLetters = "rygb";
constexpr size_t kMostPlayers = 4;

// A variable that takes one of two words.
template <typename Value>
struct TwoWords {
    const char* variable;
    std::array<std::pair<std::string_view, Value>, 2> words;
};
constexpr TwoWords<RobotSavedGame> kSavedWords{
    "TYKELET_ROBOT_SAVED",
    {{{"new", RobotSavedGame::New}, {"continue", RobotSavedGame::Continue}}}};
constexpr TwoWords<RobotAim> kAimWords{"TYKELET_ROBOT_AIM",
                                       {{{"win", RobotAim::Win}, {"lose", RobotAim::Lose}}}};

// Bounds on the level as typed in the variable; ReadActivity shifts it down to start at 0.
constexpr int32_t kFewestLevel = 1;
constexpr int32_t kMostLevel = 3;

std::string NotUnderstood(const char* name, std::string_view value, std::string_view why) {
    return std::string(name) + "=\"" + std::string(value) +
           "\" not understood: " + std::string(why);
}

// Leaves value as it is when text is none.
template <typename Value>
bool ReadWord(const TwoWords<Value>& variable, const char* text, Value& value, std::string& error) {
    if (text == nullptr) {
        return true;
    }
    const auto& [first, second] = variable.words;
    for (const auto& [word, meaning] : variable.words) {
        // The match is exact, case included: "win" is taken and "Win" is refused.
        if (word == text) {
            value = meaning;
            return true;
        }
    }
    error =
        NotUnderstood(variable.variable, text,
                      "either " + std::string(first.first) + " or " + std::string(second.first));
    return false;
}

// Answers an empty text when value is a good list of players, else why not.
std::string PlayersFault(std::string_view value) {
    if (value.empty()) {
        return "no players";
    }
    if (value.size() > kMostPlayers) {
        return "more than four players";
    }
    for (size_t i = 0; i < value.size(); ++i) {
        const char letter = value[i];
        if (kPlayerLetters.find(letter) == std::string_view::npos) {
            return std::string(1, letter) + " is not one of the letters r, y, b, g";
        }
        // Looks only to the right of i, since a pair is caught at its left member: "rgr" fails at
        // i = 0, where the second r is found at 2.
        if (value.find(letter, i + 1) != std::string_view::npos) {
            return std::string(1, letter) + " is given twice";
        }
    }
    return {};
}

// For an unsigned target from_chars takes decimal digits with no sign, blank or prefix. "12a"
// parses as 12 but stops before the end, and 4294967296 gives an out-of-range fault, so both are
// refused.
bool ReadSeed(std::string_view value, uint32_t& seed) {
    const char* end = value.data() + value.size();
    const auto [stop, fault] = std::from_chars(value.data(), end, seed);
    return !value.empty() && fault == std::errc() && stop == end;
}

// "roller, house, ..." of every activity, or of those built.
std::string ActivityNames(bool builtOnly) {
    std::string names;
    for (int32_t type = 0; type < kActivityCount; ++type) {
        if (builtOnly && !ActivityBuilt(type)) {
            continue;
        }
        names += (names.empty() ? "" : ", ") + std::string(ActivityStem(type));
    }
    return names.empty() ? "none yet" : names;
}

bool ReadActivity(std::string_view value, ActivityRunSettings& run, std::string& error) {
    const std::string accepted = "NAME:LEVEL, NAME one of " + ActivityNames(false) +
                                 " (built: " + ActivityNames(true) + "), LEVEL 1 to 3";
    const size_t colon = value.find(':');
    // Without a colon find gives npos, and substr then takes the whole value as the name; the
    // level text stays empty, which the level check below refuses.
    const std::string_view name = value.substr(0, colon);
    int32_t type = -1;
    for (int32_t candidate = 0; candidate < kActivityCount; ++candidate) {
        if (ActivityStem(candidate) == name) {
            type = candidate;
        }
    }
    int32_t level = 0;
    const std::string_view levelText =
        colon == std::string_view::npos ? std::string_view() : value.substr(colon + 1);
    const char* end = levelText.data() + levelText.size();
    const auto [stop, fault] = std::from_chars(levelText.data(), end, level);
    // Faults are told in the order name, level, built or not, so level 9 of an activity not yet
    // built is reported as a bad level.
    if (type < 0) {
        error = NotUnderstood("TYKELET_ACTIVITY", value, "no activity is called that; " + accepted);
    } else if (levelText.empty() || fault != std::errc() || stop != end || level < kFewestLevel ||
               level > kMostLevel) {
        error = NotUnderstood("TYKELET_ACTIVITY", value, "the level is 1, 2 or 3; " + accepted);
    } else if (!ActivityBuilt(type)) {
        error =
            NotUnderstood("TYKELET_ACTIVITY", value, "that activity is not built yet; " + accepted);
    } else {
        // A typed level of 3 is stored as 2, the top of the range ActivityRunSettings uses.
        run = {type, level - kFewestLevel};
        return true;
    }
    return false;
}

// seedText must not be null; the other three may be, and then the defaults in RobotSettings stand.
bool ReadRobot(const char* seedText, const char* players, const char* saved, const char* aim,
               RobotSettings& robot, std::string& error) {
    if (!ReadSeed(seedText, robot.seed)) {
        error = NotUnderstood("TYKELET_ROBOT", seedText,
                              "the seed is an unsigned integer from 0 to 4294967295");
        return false;
    }
    if (players) {
        if (const std::string fault = PlayersFault(players); !fault.empty()) {
            error = NotUnderstood("TYKELET_ROBOT_PLAYERS", players, fault);
            return false;
        }
        robot.players = players;
    }
    // The && stops at the first bad word, so its message is not overwritten by a second one.
    return ReadWord(kSavedWords, saved, robot.saved, error) &&
           ReadWord(kAimWords, aim, robot.aim, error);
}

} // namespace

bool ReadPlaySettings(const EnvironmentLookup& lookup, PlaySettings& settings, std::string& error) {
    PlaySettings read;
    // An empty value acts like an unset one, because an empty path means no log.
    if (const char* log = lookup("TYKELET_GAMELOG")) {
        read.gameLog = log;
    }
    const char* seed = lookup("TYKELET_ROBOT");
    const char* players = lookup("TYKELET_ROBOT_PLAYERS");
    const char* saved = lookup("TYKELET_ROBOT_SAVED");
    const char* aim = lookup("TYKELET_ROBOT_AIM");
    if (seed) {
        // emplace makes a robot with the default values, which ReadRobot then overwrites in place.
        if (!ReadRobot(seed, players, saved, aim, read.robot.emplace(), error)) {
            return false;
        }
    } else if (players || saved || aim) {
        // Names one variable even when several are set: players before saved, saved before aim.
        error = std::string(players ? "TYKELET_ROBOT_PLAYERS"
                            : saved ? "TYKELET_ROBOT_SAVED"
                                    : "TYKELET_ROBOT_AIM") +
                " is set, but there is no robot without TYKELET_ROBOT";
        return false;
    }
    if (const char* activity = lookup("TYKELET_ACTIVITY")) {
        if (!ReadActivity(activity, read.activity.emplace(), error)) {
            return false;
        }
    }
    settings = std::move(read);
    return true;
}
