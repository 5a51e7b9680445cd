// What the environment asks of the play floor: a game log (TYKELET_GAMELOG),
// a robot player (TYKELET_ROBOT, TYKELET_ROBOT_PLAYERS, TYKELET_ROBOT_SAVED,
// TYKELET_ROBOT_AIM) and a lone activity run (TYKELET_ACTIVITY), read
// strictly so a mistyped value stops the run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

enum class RobotSavedGame : uint8_t { New, Continue };
// What the robot plays an activity for.
enum class RobotAim : uint8_t { Win, Lose };

struct RobotSettings {
    uint32_t seed = 0;
    // The colours people play, as the letters r y b g in the order given;
    // the computer plays the others.
    std::string players = "r";
    // Whether a saved game is continued or a new game started.
    RobotSavedGame saved = RobotSavedGame::New;
    RobotAim aim = RobotAim::Win;
};

// A free run of one activity in place of the whole game.
struct ActivityRunSettings {
    int32_t type = 0;
    int32_t level = 0; // 0 to 2
};

struct PlaySettings {
    std::string gameLog; // the log file's path; empty for none
    std::optional<RobotSettings> robot;
    std::optional<ActivityRunSettings> activity;
};

// Answers a variable's value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// Answers false with the message to show in error when a value is not
// understood, a robot's variable is set without TYKELET_ROBOT, or the
// activity asked for is not built.
bool ReadPlaySettings(const EnvironmentLookup& lookup, PlaySettings& settings, std::string& error);
