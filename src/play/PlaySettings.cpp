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

bool ReadSeed(std::string_view value, uint32_t& seed) {
    const char* end = value.data() + value.size();
    const auto [stop, fault] = std::from_chars(value.data(), end, seed);
    return !value.empty() && fault == std::errc() && stop == end;
}

bool ReadRobot(const char* seedText, const char* players, const char* saved, RobotSettings& robot,
               std::string& error) {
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
    if (saved) {
        const auto* found =
            std::ranges::find(kSavedNames, std::string_view(saved), &SavedName::name);
        if (found == kSavedNames.end()) {
            error = NotUnderstood("TYKELET_ROBOT_SAVED", saved, "either new or continue");
            return false;
        }
        robot.saved = found->saved;
    }
    return true;
}

// A replay is played by its recording alone.
constexpr std::array<const char*, 3> kNotWithReplay{"TYKELET_ROBOT", "TYKELET_SCRIPT",
                                                    "TYKELET_RECORD"};

bool ReadRecordPaths(const EnvironmentLookup& lookup, PlaySettings& read, std::string& error) {
    for (const auto& [name, path] :
         {std::pair{"TYKELET_RECORD", &read.record}, std::pair{"TYKELET_REPLAY", &read.replay}}) {
        if (const char* value = lookup(name)) {
            if (!*value) {
                error = NotUnderstood(name, value, "the path of a file is needed");
                return false;
            }
            *path = value;
        }
    }
    if (read.replay.empty()) {
        return true;
    }
    for (const char* name : kNotWithReplay) {
        if (lookup(name)) {
            error = std::string(name) + " is set, but a replay is played by its recording alone";
            return false;
        }
    }
    return true;
}

} // namespace

bool ReadPlaySettings(const EnvironmentLookup& lookup, PlaySettings& settings, std::string& error) {
    PlaySettings read;
    if (const char* log = lookup("TYKELET_GAMELOG")) {
        read.gameLog = log;
    }
    const char* seed = lookup("TYKELET_ROBOT");
    const char* players = lookup("TYKELET_ROBOT_PLAYERS");
    const char* saved = lookup("TYKELET_ROBOT_SAVED");
    if (seed) {
        if (!ReadRobot(seed, players, saved, read.robot.emplace(), error)) {
            return false;
        }
    } else if (players || saved) {
        error = std::string(players ? "TYKELET_ROBOT_PLAYERS" : "TYKELET_ROBOT_SAVED") +
                " is set, but there is no robot without TYKELET_ROBOT";
        return false;
    }
    if (!ReadRecordPaths(lookup, read, error)) {
        return false;
    }
    settings = std::move(read);
    return true;
}
