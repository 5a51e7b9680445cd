// The play floor's environment: good values read as meant, every bad one
// refused with a message that names the variable and the value.
#include "play/PlaySettings.h"

#include "board/ActivityFactory.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

using Environment = std::map<std::string, std::string>;

// Feeds ReadPlaySettings from a map instead of the process's environment. A name not in the map
// gives a null pointer, as getenv does for an unset variable, while a name mapped to "" gives a
// pointer to an empty string, so the tests can tell unset from empty. The pointers come from
// strings the map owns, which stay put for the whole call.
bool Read(const Environment& environment, PlaySettings& settings, std::string& error) {
    return ReadPlaySettings(
        [&](const char* name) {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        },
        settings, error);
}

// An empty TYKELET_GAMELOG expects the same as no variable at all, unlike the robot's variables,
// where empty is an error. A robot given only a seed plays "r" with a new game. Leading zeros are
// allowed, so "007" is 7, and 4294967295, the largest uint32_t, still fits. The letters keep the
// order given: "gbyr" stays "gbyr".
TEST(PlaySettings, GoodValuesAreReadAsMeant) {
    const struct {
        Environment environment;
        std::string gameLog;
        bool robot;
        uint32_t seed;
        std::string players;
        RobotSavedGame saved;
    } cases[] = {
        {{}, "", false, 0, "", RobotSavedGame::New},
        {{{"TYKELET_GAMELOG", "/tmp/game.log"}},
         "/tmp/game.log",
         false,
         0,
         "",
         RobotSavedGame::New},
        {{{"TYKELET_GAMELOG", ""}}, "", false, 0, "", RobotSavedGame::New},
        {{{"TYKELET_ROBOT", "1"}}, "", true, 1, "r", RobotSavedGame::New},
        {{{"TYKELET_ROBOT", "0"}, {"TYKELET_ROBOT_PLAYERS", "gbyr"}},
         "",
         true,
         0,
         "gbyr",
         RobotSavedGame::New},
        {{{"TYKELET_ROBOT", "4294967295"},
          {"TYKELET_ROBOT_PLAYERS", "y"},
          {"TYKELET_ROBOT_SAVED", "continue"},
          {"TYKELET_GAMELOG", "log"}},
         "log",
         true,
         4294967295u,
         "y",
         RobotSavedGame::Continue},
        {{{"TYKELET_ROBOT", "007"}, {"TYKELET_ROBOT_SAVED", "new"}},
         "",
         true,
         7,
         "r",
         RobotSavedGame::New},
    };
    for (const auto& c : cases) {
        PlaySettings settings;
        std::string error;
        ASSERT_TRUE(Read(c.environment, settings, error)) << error;
        EXPECT_EQ(settings.gameLog, c.gameLog);
        // An assertion rather than an expectation, since the lines below dereference the optional.
        // Rows without a robot leave seed, players and saved uncompared.
        ASSERT_EQ(settings.robot.has_value(), c.robot);
        if (c.robot) {
            EXPECT_EQ(settings.robot->seed, c.seed);
            EXPECT_EQ(settings.robot->players, c.players);
            EXPECT_EQ(settings.robot->saved, c.saved);
        }
    }
}

// Messages are compared whole, so a change of wording in ReadPlaySettings has to be made here too.
// The trailing space in "12 " is enough to refuse the seed, and 4294967296 is one more than a
// uint32_t holds. "rygbr" has both five letters and a second r, and the expected message shows
// that the count wins over the repeat. In the last two rows the values are good ones; being set
// without TYKELET_ROBOT is what gets them refused.
TEST(PlaySettings, BadValuesAreRefusedByName) {
    const struct {
        Environment environment;
        const char* error;
    } cases[] = {
        {{{"TYKELET_ROBOT", ""}},
         R"(TYKELET_ROBOT="" not understood: the seed is an unsigned integer from 0 to 4294967295)"},
        {{{"TYKELET_ROBOT", "seven"}},
         R"(TYKELET_ROBOT="seven" not understood: the seed is an unsigned integer from 0 to )"
         "4294967295"},
        {{{"TYKELET_ROBOT", "-1"}},
         R"(TYKELET_ROBOT="-1" not understood: the seed is an unsigned integer from 0 to )"
         "4294967295"},
        {{{"TYKELET_ROBOT", "4294967296"}},
         R"(TYKELET_ROBOT="4294967296" not understood: the seed is an unsigned integer from 0 to )"
         "4294967295"},
        {{{"TYKELET_ROBOT", "12 "}},
         R"(TYKELET_ROBOT="12 " not understood: the seed is an unsigned integer from 0 to )"
         "4294967295"},
        {{{"TYKELET_ROBOT", "1"}, {"TYKELET_ROBOT_PLAYERS", ""}},
         R"(TYKELET_ROBOT_PLAYERS="" not understood: no players)"},
        {{{"TYKELET_ROBOT", "1"}, {"TYKELET_ROBOT_PLAYERS", "rx"}},
         R"(TYKELET_ROBOT_PLAYERS="rx" not understood: x is not one of the letters r, y, b, g)"},
        {{{"TYKELET_ROBOT", "1"}, {"TYKELET_ROBOT_PLAYERS", "R"}},
         R"(TYKELET_ROBOT_PLAYERS="R" not understood: R is not one of the letters r, y, b, g)"},
        {{{"TYKELET_ROBOT", "1"}, {"TYKELET_ROBOT_PLAYERS", "ryr"}},
         R"(TYKELET_ROBOT_PLAYERS="ryr" not understood: r is given twice)"},
        {{{"TYKELET_ROBOT", "1"}, {"TYKELET_ROBOT_PLAYERS", "rygbr"}},
         R"(TYKELET_ROBOT_PLAYERS="rygbr" not understood: more than four players)"},
        {{{"TYKELET_ROBOT", "1"}, {"TYKELET_ROBOT_SAVED", "old"}},
         R"(TYKELET_ROBOT_SAVED="old" not understood: either new or continue)"},
        {{{"TYKELET_ROBOT", "1"}, {"TYKELET_ROBOT_SAVED", ""}},
         R"(TYKELET_ROBOT_SAVED="" not understood: either new or continue)"},
        {{{"TYKELET_ROBOT_PLAYERS", "r"}},
         "TYKELET_ROBOT_PLAYERS is set, but there is no robot without TYKELET_ROBOT"},
        {{{"TYKELET_ROBOT_SAVED", "new"}},
         "TYKELET_ROBOT_SAVED is set, but there is no robot without TYKELET_ROBOT"},
    };
    for (const auto& c : cases) {
        PlaySettings settings;
        // Filled in beforehand to show that a refused read leaves the caller's game log path as it
        // was.
        settings.gameLog = "untouched";
        std::string error;
        EXPECT_FALSE(Read(c.environment, settings, error)) << c.error;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(settings.gameLog, "untouched");
    }
}

TEST(PlaySettings, TheRobotsAimIsWinUnlessToldToLose) {
    const struct {
        const char* aim;
        RobotAim expected;
    } cases[] = {{nullptr, RobotAim::Win}, {"win", RobotAim::Win}, {"lose", RobotAim::Lose}};
    for (const auto& c : cases) {
        Environment environment{{"TYKELET_ROBOT", "3"}};
        // A null aim leaves the variable out of the map, which tests the default. Storing ""
        // instead would be a different case, refused further down.
        if (c.aim) {
            environment["TYKELET_ROBOT_AIM"] = c.aim;
        }
        PlaySettings settings;
        std::string error;
        ASSERT_TRUE(Read(environment, settings, error)) << error;
        EXPECT_EQ(settings.robot->aim, c.expected);
    }
    // The aim is matched exactly, case included, and an empty one does not fall back to the
    // default.
    for (const Environment& environment :
         {Environment{{"TYKELET_ROBOT", "3"}, {"TYKELET_ROBOT_AIM", "WIN"}},
          Environment{{"TYKELET_ROBOT", "3"}, {"TYKELET_ROBOT_AIM", ""}}}) {
        PlaySettings settings;
        std::string error;
        EXPECT_FALSE(Read(environment, settings, error));
        EXPECT_EQ(error, "TYKELET_ROBOT_AIM=\"" + environment.at("TYKELET_ROBOT_AIM") +
                             "\" not understood: either win or lose");
    }
    // A valid aim is still refused when no seed is set.
    PlaySettings settings;
    std::string error;
    EXPECT_FALSE(Read({{"TYKELET_ROBOT_AIM", "lose"}}, settings, error));
    EXPECT_EQ(error, "TYKELET_ROBOT_AIM is set, but there is no robot without TYKELET_ROBOT");
}

// While alive, the bumper cars (type 5) count as built.
class BuiltBumperCars {
public:
    // Only whether a maker is registered matters to these tests, so this one returns null and
    // builds no stage.
    BuiltBumperCars() {
        SetActivityMaker(kBumper, [](int32_t, uint32_t) -> BaseStage* { return nullptr; });
    }
    // The registration outlives this object unless it is undone here. gtest runs a program's tests
    // in one process by default, so a maker left behind would break
    // WithNothingBuiltTheMessageSaysSo, which needs none.
    ~BuiltBumperCars() { SetActivityMaker(kBumper, nullptr); }
    static constexpr int32_t kBumper = 5;
};

TEST(PlaySettings, ALoneActivityRunNamesABuiltActivityAndALevelFromOneToThree) {
    const BuiltBumperCars built;
    // Levels are typed from 1 but stored from 0: "bumper:3" gives level 2.
    for (const auto& [value, level] :
         {std::pair{"bumper:1", 0}, {"bumper:2", 1}, {"bumper:3", 2}}) {
        PlaySettings settings;
        std::string error;
        ASSERT_TRUE(Read({{"TYKELET_ACTIVITY", value}}, settings, error)) << error;
        ASSERT_TRUE(settings.activity);
        EXPECT_EQ(settings.activity->type, BuiltBumperCars::kBumper);
        EXPECT_EQ(settings.activity->level, level);
    }
    PlaySettings settings;
    std::string error;
    ASSERT_TRUE(Read({}, settings, error));
    EXPECT_FALSE(settings.activity);

    // The tail of each refusal below. Its list of built activities depends on the registered
    // makers, and with the guard's maker in place it names bumper alone.
    const std::string accepted = "NAME:LEVEL, NAME one of roller, house, water, heli, minigolf, "
                                 "bumper, ferris, merry (built: bumper), LEVEL 1 to 3";
    // The name is judged even when the colon is missing: "bumper" passes as a name and fails on
    // its level, whereas "Bumper" and "" fail as names. "bumper:1x" shows that nothing may follow
    // the digit. "roller:1" has a known name and a level in range, and fails only for want of a
    // maker.
    const struct {
        const char* value;
        const char* why;
    } bad[] = {
        {"bumper:0", "the level is 1, 2 or 3"},         {"bumper:4", "the level is 1, 2 or 3"},
        {"bumper", "the level is 1, 2 or 3"},           {"bumper:", "the level is 1, 2 or 3"},
        {"bumper:1x", "the level is 1, 2 or 3"},        {"Bumper:1", "no activity is called that"},
        {"dodgems:1", "no activity is called that"},    {"", "no activity is called that"},
        {"roller:1", "that activity is not built yet"},
    };
    // The error string is the one used above and is not cleared between rows, so the exact
    // comparison also shows that a refusal replaces the old text.
    for (const auto& c : bad) {
        PlaySettings refused;
        EXPECT_FALSE(Read({{"TYKELET_ACTIVITY", c.value}}, refused, error)) << c.value;
        EXPECT_EQ(error, "TYKELET_ACTIVITY=\"" + std::string(c.value) +
                             "\" not understood: " + c.why + "; " + accepted);
    }
}

// There is deliberately no BuiltBumperCars here: the same value is accepted while that guard is
// alive.
TEST(PlaySettings, WithNothingBuiltTheMessageSaysSo) {
    PlaySettings settings;
    std::string error;
    EXPECT_FALSE(Read({{"TYKELET_ACTIVITY", "bumper:1"}}, settings, error));
    EXPECT_NE(error.find("not built yet"), std::string::npos) << error;
    EXPECT_NE(error.find("(built: none yet)"), std::string::npos) << error;
}

} // namespace
