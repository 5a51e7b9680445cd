#include "play/PlaySettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kPlayerLetters = "rygb";
constexpr size_t kMostPlayers = 4;

struct SavedName {
    std::string_view name;
    RobotSavedGame saved;
};
constexpr std::array<SavedName, 2> kSavedNames{{
    {"new", RobotSavedGame::New},
    {"continue", RobotSavedGame::Continue},
}};

std::string NotUnderstood(const char* name, std::string_view value, std::string_view why) {
    return std::string(name) + "=\"" + std::string(value) +
           "\" not understood: " + std::string(why);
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
        if (value.find(letter, i + 1) != std::string_view::npos) {
            return std::string(1, letter) + " is given twice";
        }
    }
    return {};
}

bool ReadUnsigned(std::string_view value, uint32_t& number) {
    const char* end = value.data() + value.size();
    const auto [stop, fault] = std::from_chars(value.data(), end, number);
    return !value.empty() && fault == std::errc() && stop == end;
}

// The robot's variables other than the seed, each nullptr when not set.
struct RobotVariables {
    const char* players;
    const char* saved;
    const char* games;
};

bool ReadRobot(const char* seedText, const RobotVariables& variables, RobotSettings& robot,
               std::string& error) {
    const auto& [players, saved, games] = variables;
    if (!ReadUnsigned(seedText, robot.seed)) {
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
    if (saved) {
        const auto* found =
            std::ranges::find(kSavedNames, std::string_view(saved), &SavedName::name);
        if (found == kSavedNames.end()) {
            error = NotUnderstood("TYKELET_ROBOT_SAVED", saved, "either new or continue");
            return false;
        }
        robot.saved = found->saved;
    }
    if (games && (!ReadUnsigned(games, robot.games) || robot.games == 0)) {
        error = NotUnderstood("TYKELET_ROBOT_GAMES", games,
                              "the number of games is an integer from 1 to 4294967295");
        return false;
    }
    return true;
}

// The name of the first robot variable that is set, or nullptr.
const char* FirstSet(const RobotVariables& variables) {
    if (variables.players) {
        return "TYKELET_ROBOT_PLAYERS";
    }
    if (variables.saved) {
        return "TYKELET_ROBOT_SAVED";
    }
    return variables.games ? "TYKELET_ROBOT_GAMES" : nullptr;
}

} // namespace

bool ReadPlaySettings(const EnvironmentLookup& lookup, PlaySettings& settings, std::string& error) {
    PlaySettings read;
    if (const char* log = lookup("TYKELET_GAMELOG")) {
        read.gameLog = log;
    }
    const char* seed = lookup("TYKELET_ROBOT");
    const char* players = lookup("TYKELET_ROBOT_PLAYERS");
    const RobotVariables variables{players, lookup("TYKELET_ROBOT_SAVED"),
                                   lookup("TYKELET_ROBOT_GAMES")};
    if (seed) {
        if (!ReadRobot(seed, variables, read.robot.emplace(), error)) {
            return false;
        }
    } else if (const char* name = FirstSet(variables)) {
        error = std::string(name) + " is set, but there is no robot without TYKELET_ROBOT";
        return false;
    }
    settings = std::move(read);
    return true;
}
