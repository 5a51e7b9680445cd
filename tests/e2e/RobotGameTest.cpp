// Whole games played by the robot on the real game program, headless on the
// virtual clock, from the logos through the broke test and the credits to the
// program's end: the game log must show games that keep the board's rules at
// every step and end as the robot answered, and the same seed must play the
// same game.
#include "GameHome.h"
#include "board/BoardData.h"
#include "platform/ChildProcess.h"
#include "support/JsonValue.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <span>

#include <gtest/gtest.h>

namespace {

using test::JsonValue;

// Generous: under a sanitizer on a busy machine one game, played to the
// credits with its free runs of the activities, can take several minutes.
constexpr uint32_t kGameTimeoutMs = 1200000;
constexpr int32_t kGoToLunchSquare = 26;
constexpr int32_t kLunchSquare = 10;
constexpr int64_t kRollPromptKind = 4;
constexpr int64_t kActivityRewardAmount = 2;

struct RobotGame {
    platform::ChildResult run;
    std::vector<JsonValue> log;
    std::string logText;
};

class RobotGames : public GameHomeTest {
protected:
    RobotGame Play(const std::string& people, uint32_t seed, const std::string& name,
                   uint32_t games = 1) {
        const std::string log = (m_home / (name + ".log")).string();
        // Each game starts with no saved game of an earlier one.
        std::filesystem::remove_all(m_home / "data");
        RobotGame game;
        game.run = RunGame(
            {
                "TYKELET_VIRTUAL_CLOCK=1",
                "TYKELET_GAMELOG=" + log,
                "TYKELET_ROBOT=" + std::to_string(seed),
                "TYKELET_ROBOT_PLAYERS=" + people,
                "TYKELET_ROBOT_GAMES=" + std::to_string(games),
            },
            kGameTimeoutMs);
        game.logText = test::ReadFileBytes(log);
        game.log = test::ReadJsonLines(log);
        return game;
    }
};

std::vector<const JsonValue*> Events(std::span<const JsonValue> log, std::string_view name) {
    std::vector<const JsonValue*> events;
    for (const JsonValue& event : log) {
        if (event["event"].text == name) {
            events.push_back(&event);
        }
    }
    return events;
}

int32_t SquareOf(const JsonValue& value) {
    return int32_t(value.number);
}

using Players = std::vector<std::pair<std::string, bool>>;

// The log's games, each from its game_start to the next one or the end.
std::vector<std::span<const JsonValue>> SplitGames(const std::vector<JsonValue>& log) {
    std::vector<std::span<const JsonValue>> games;
    const std::span<const JsonValue> all(log);
    size_t start = log.size();
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i]["event"].text == "game_start") {
            if (start < i) {
                games.push_back(all.subspan(start, i - start));
            }
            start = i;
        }
    }
    if (start < log.size()) {
        games.push_back(all.subspan(start));
    }
    return games;
}

// Follows one game event by event and checks every rule the log shows.
void CheckGameRules(std::span<const JsonValue> log, const Players& players) {
    const auto starts = Events(log, "game_start");
    ASSERT_EQ(starts.size(), 1u);
    const JsonValue& started = (*starts[0])["players"];
    ASSERT_EQ(started.elements.size(), players.size());
    std::map<std::string, bool> computer;
    for (size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(started.elements[i]["colour"].text, players[i].first);
        EXPECT_EQ(started.elements[i]["computer"].boolean, players[i].second);
        computer[players[i].first] = players[i].second;
    }

    std::map<int32_t, std::string> owner; // square → colour
    std::map<std::string, int32_t> lastRoll;
    std::map<std::string, int32_t> landedOn;
    std::string current;
    int64_t turnTick = 0;
    bool rolledThisTurn = false;
    int passRewards = 0;         // since the last move
    int32_t cardTarget = -1;     // of the move card being carried out
    bool cardRewardOwed = false; // a card's drive passed square 0
    bool cardDue = false;        // a chance square was landed on
    bool boardRun = false;       // the activity being played was landed on
    bool activityRewardOwed = false;
    int turns = 0;
    for (const JsonValue& event : log) {
        const std::string& name = event["event"].text;
        if (name == "turn") {
            ++turns;
            current = event["player"].text;
            turnTick = event["tick"].number;
            rolledThisTurn = false;
            EXPECT_FALSE(cardRewardOwed) << "a card's drive unpaid at tick " << turnTick;
            EXPECT_FALSE(cardDue) << "a chance square without a card before tick " << turnTick;
            EXPECT_FALSE(activityRewardOwed) << "a won activity unpaid before tick " << turnTick;
            for (const auto& [colour, money] : event["money"].members) {
                EXPECT_GE(money.number, 0) << colour << " at tick " << turnTick;
            }
            EXPECT_GE(event["pot"].number, 0);
        } else if (name == "roll") {
            EXPECT_EQ(event["player"].text, current);
            EXPECT_GE(event["value"].number, 1);
            EXPECT_LE(event["value"].number, 6);
            lastRoll[current] = int32_t(event["value"].number);
            if (computer[current] && !rolledThisTurn) {
                // It rolls as soon as its roll line (under three seconds) is said.
                EXPECT_LT(event["tick"].number - turnTick, 125)
                    << "the computer waited before rolling at tick " << turnTick;
            }
            rolledThisTurn = true;
        } else if (name == "card") {
            EXPECT_EQ(event["player"].text, current);
            cardDue = false;
            if (event["type"].text == "booth") {
                // Given, or taken from its owner.
                owner[SquareOf(event["square"])] = current;
            } else {
                cardTarget = SquareOf(event["square"]);
            }
        } else if (name == "move" && cardTarget >= 0) {
            // A move card's drive: to the card's square, passing square 0
            // when that lies behind; the reward follows the drive.
            const int32_t from = SquareOf(event["from"]);
            const int32_t to = SquareOf(event["to"]);
            EXPECT_EQ(to, cardTarget) << "card move at tick " << event["tick"].number;
            EXPECT_EQ(event["passed_start"].boolean, to < from)
                << "card move at tick " << event["tick"].number;
            EXPECT_EQ(passRewards, 0) << "card move at tick " << event["tick"].number;
            cardRewardOwed = event["passed_start"].boolean;
            cardTarget = -1;
        } else if (name == "move") {
            const int32_t from = SquareOf(event["from"]);
            const int32_t to = SquareOf(event["to"]);
            const int32_t roll = lastRoll[event["player"].text];
            const bool jump = from == 0 && roll == 6;
            const bool toLunch = from == kGoToLunchSquare && to == kLunchSquare;
            EXPECT_TRUE(toLunch || to == (from + roll) % kSquareCount)
                << "move at tick " << event["tick"].number;
            EXPECT_EQ(event["passed_start"].boolean,
                      !jump && !toLunch && from + roll >= kSquareCount)
                << "move at tick " << event["tick"].number;
            // The reward is paid as the token passes square 0, before it arrives.
            EXPECT_EQ(passRewards, event["passed_start"].boolean ? 1 : 0)
                << "pass rewards of the move at tick " << event["tick"].number;
            passRewards = 0;
        } else if (name == "activity_start") {
            // Only people play, on another colour's ride or freely.
            EXPECT_FALSE(computer[current]) << "activity at tick " << event["tick"].number;
            boardRun = event["board_run"].boolean;
            if (boardRun) {
                const auto ride = owner.find(landedOn[current]);
                ASSERT_NE(ride, owner.end()) << "activity at tick " << event["tick"].number;
                EXPECT_NE(ride->second, current) << "activity at tick " << event["tick"].number;
            }
        } else if (name == "activity_end") {
            // Winning pays only in a board run.
            activityRewardOwed = boardRun && event["result"].text == "won";
        } else if (name == "reward" && event["why"].text == "activity") {
            EXPECT_TRUE(activityRewardOwed) << "reward at tick " << event["tick"].number;
            EXPECT_EQ(event["player"].text, current);
            EXPECT_EQ(event["amount"].number, kActivityRewardAmount);
            activityRewardOwed = false;
        } else if (name == "reward" && event["why"].text == "pass") {
            EXPECT_EQ(event["amount"].number, kPassRewardAmount);
            if (cardRewardOwed) {
                cardRewardOwed = false;
            } else {
                ++passRewards;
            }
        } else if (name == "buy") {
            const int32_t square = SquareOf(event["square"]);
            EXPECT_EQ(owner.count(square), 0u) << "square " << square << " bought twice";
            EXPECT_EQ(event["price"].number, kSquares[size_t(square)].amount);
            owner[square] = event["player"].text;
        } else if (name == "land") {
            landedOn[event["player"].text] = SquareOf(event["square"]);
            cardDue = event["kind"].text == "CHANCE";
        } else if (name == "speech") {
            // Every prompt to roll is said with a line of its own.
            EXPECT_TRUE(event["kind"].number != kRollPromptKind || !event["line"].IsNull())
                << "a silent roll prompt at tick " << event["tick"].number;
        } else if (name == "payment") {
            EXPECT_LE(event["paid"].number, event["amount"].number);
            if (!event["to"].IsNull()) {
                // A fare, to the owner of the square the payer landed on; a
                // pair's fare is doubled.
                const int32_t square = landedOn[event["payer"].text];
                const SquareInfo& info = kSquares[size_t(square)];
                EXPECT_EQ(owner[square], event["to"].text)
                    << "fare at tick " << event["tick"].number;
                const auto partner = owner.find(info.partner);
                const bool pair = partner != owner.end() && partner->second == owner[square];
                EXPECT_EQ(event["amount"].number, (pair ? 2 : 1) * info.amount)
                    << "fare at tick " << event["tick"].number;
            }
        }
    }
    EXPECT_GT(turns, players.size()) << "the game ended before every player had a turn";

    const auto ends = Events(log, "game_end");
    ASSERT_EQ(ends.size(), 1u);
    int64_t highest = 0;
    bool someoneBroke = false;
    for (const auto& [colour, money] : (*ends[0])["money"].members) {
        highest = std::max(highest, money.number);
        someoneBroke = someoneBroke || money.number <= 0;
    }
    EXPECT_TRUE(someoneBroke);
    for (const JsonValue& winner : (*ends[0])["winner"].elements) {
        EXPECT_EQ((*ends[0])["money"][winner.text].number, highest);
    }
    // After the winner only the end: the presenter, the robot, the answers.
    for (const JsonValue* event = ends[0] + 1; event != log.data() + log.size(); ++event) {
        const std::string& name = (*event)["event"].text;
        EXPECT_TRUE(name == "speech" || name == "play_again" || name == "credits" ||
                    name == "exit" || name.starts_with("robot"))
            << name << " after the game's end at tick " << (*event)["tick"].number;
    }
}

// Every game keeps the rules; each but the last is played again, the last
// stopped, then come the credits and the program's end, the log's last line.
void CheckRules(const RobotGame& game, const Players& players, size_t games = 1) {
    ASSERT_TRUE(game.run.exited) << game.run.output;
    ASSERT_EQ(game.run.exitStatus, 0) << game.run.output;
    const auto played = SplitGames(game.log);
    ASSERT_EQ(played.size(), games) << game.logText;
    for (const std::span<const JsonValue> log : played) {
        CheckGameRules(log, players);
    }

    std::vector<std::string> ending;
    for (const JsonValue& event : game.log) {
        const std::string& name = event["event"].text;
        if (name == "play_again") {
            ending.push_back(event["again"].boolean ? "again" : "stop");
        } else if (name == "credits" || name == "exit") {
            ending.push_back(name);
            EXPECT_TRUE(name != "exit" || event["status"].number == 0);
        } else if (name == "quit_dialog") {
            // The robot opens it during the turns and always stays.
            const int64_t from = event["from"].number;
            EXPECT_GT(from, 6);
            EXPECT_NE(from, 18);
            EXPECT_NE(from, 38);
            EXPECT_FALSE(event["quit"].boolean);
        }
    }
    std::vector<std::string> expected(games - 1, "again");
    expected.insert(expected.end(), {"stop", "credits", "exit"});
    EXPECT_EQ(ending, expected);
    ASSERT_FALSE(game.log.empty());
    EXPECT_EQ(game.log.back()["event"].text, "exit") << "exit is the log's last line";
}

TEST_F(RobotGames, OnePersonAgainstTheComputerPlaysToTheCredits) {
    const RobotGame game = Play("r", 11, "alone");
    CheckRules(game, {{"red", false}, {"yellow", true}});
}

TEST_F(RobotGames, FourPeoplePlayToTheCredits) {
    const RobotGame game = Play("rygb", 5, "four");
    // Colours play in the order they were picked.
    CheckRules(game, {{"red", false}, {"yellow", false}, {"green", false}, {"blue", false}});
}

TEST_F(RobotGames, GreenAloneIsChallengedByARedComputer) {
    const RobotGame game = Play("g", 3, "green");
    CheckRules(game, {{"green", false}, {"red", true}});
}

TEST_F(RobotGames, TwoGamesInARowWhenTheRobotPlaysAgainOnce) {
    const RobotGame game = Play("ry", 7, "twice", 2);
    CheckRules(game, {{"red", false}, {"yellow", false}}, 2);
    // Its visits to the quit dialog, over payments too, went back to the game.
    const auto quits = Events(game.log, "quit_dialog");
    EXPECT_FALSE(quits.empty());
    EXPECT_TRUE(std::ranges::any_of(
        quits, [](const JsonValue* quit) { return (*quit)["from"].number == 22; }));
}

// Seeds that take people to every built activity: by landing on another
// colour's ride (and winning there), and by a free run against the computer.
TEST_F(RobotGames, PeoplePlayEveryActivityByLandingAndByAFreeRun) {
    const Players four{{"red", false}, {"yellow", false}, {"green", false}, {"blue", false}};
    const Players alone{{"red", false}, {"yellow", true}};
    const struct {
        const char* people;
        uint32_t seed;
        Players players;
        bool boardRun;
        std::set<std::string> activities;
    } cases[] = {
        {"rygb", 32, four, true, {"bumper", "heli", "house", "minigolf"}},
        {"r", 11, alone, false, {"heli", "house", "minigolf"}},
        {"r", 16, alone, false, {"bumper", "minigolf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.people) + " " + std::to_string(c.seed));
        const RobotGame game = Play(c.people, c.seed, c.people + std::to_string(c.seed));
        CheckRules(game, c.players);
        std::set<std::string> played;
        for (const JsonValue* start : Events(game.log, "activity_start")) {
            if ((*start)["board_run"].boolean == c.boardRun) {
                played.insert((*start)["activity"].text);
            }
        }
        EXPECT_TRUE(std::ranges::includes(played, c.activities)) << game.logText;
        if (c.boardRun) {
            EXPECT_FALSE(std::ranges::none_of(Events(game.log, "reward"), [](const JsonValue* r) {
                return (*r)["why"].text == "activity";
            })) << "no activity won in a board run";
        }
    }
}

TEST_F(RobotGames, AMissingBoardFileIsACriticalErrorNamingIt) {
    // The install folder without the board's mouse pointer, and no CD.
    m_home.Write("settings.reg", "REGEDIT4\n\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvel Interactive\\Tollbury "
                                 "Tykelet\\1.00.000]\n" +
                                     InstallWithout("data/gfx/boardgfx/mouseptr.gas"));
    const RobotGame game = Play("r", 1, "missing");
    ASSERT_TRUE(game.run.exited) << game.run.output;
    EXPECT_EQ(game.run.exitStatus, 1) << game.run.output;
    EXPECT_NE(game.run.output.find("Critical Error"), std::string::npos) << game.run.output;
    EXPECT_NE(game.run.output.find("mouseptr.gas"), std::string::npos) << game.run.output;
}

TEST_F(RobotGames, TheSameSeedPlaysTheSameGame) {
    const RobotGame first = Play("ry", 21, "first");
    const RobotGame second = Play("ry", 21, "second");
    ASSERT_FALSE(first.logText.empty());
    EXPECT_EQ(first.logText, second.logText);
}

} // namespace
