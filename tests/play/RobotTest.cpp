// The robot's clicks, through the real input path: the platform layer's
// mouse, the game's poll and the click-map controller over ticks, as the
// shell runs them. Each click lands on the area meant, away from its edges,
// and one seed always gives the same pixels.
#include "play/Robot.h"

#include "platform/Trace.h"
#include "play/RandomAreaStrategy.h"
#include "support/GameEventCapture.h"
#include "support/PngFixture.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 480;

struct Box {
    int32_t left, top, right, bottom; // right and bottom excluded
    int area;
};

// Areas 5 and 9 are roomy, 3 a strip three pixels tall, 12 a single pixel.
const Box kBoxes[] = {
    {100, 100, 220, 180, 5},
    {400, 300, 440, 330, 9},
    {50, 400, 300, 403, 3},
    {600, 50, 601, 51, 12},
};

test::PngSpec ClickMap() {
    test::PngSpec map(kWidth, kHeight, 3, 8);
    map.rows.assign(size_t{kWidth} * kHeight, 0);
    for (const Box& box : kBoxes) {
        for (int32_t y = box.top; y < box.bottom; ++y) {
            for (int32_t x = box.left; x < box.right; ++x) {
                map.rows[size_t(y) * kWidth + size_t(x)] = uint8_t(box.area);
            }
        }
    }
    map.palette.assign(256 * 3, 0x40);
    return map;
}

struct Target {
    int area;
    InputPoint pixel;
    bool operator==(const Target& other) const {
        return area == other.area && pixel.x == other.pixel.x && pixel.y == other.pixel.y;
    }
};

// The robot's moves, as it reported them.
std::vector<Target> TargetsOf(const std::vector<std::string>& lines) {
    std::vector<Target> targets;
    for (const std::string& line : lines) {
        const size_t at = line.find(",\"area\":");
        Target target{};
        if (line.find("\"event\":\"robot-move\"") != std::string::npos &&
            std::sscanf(line.c_str() + at, ",\"area\":%d,\"x\":%d,\"y\":%d", &target.area,
                        &target.pixel.x, &target.pixel.y) == 3) {
            targets.push_back(target);
        }
    }
    return targets;
}

// A strategy for tests: does what the test says, and counts how often it is asked.
class ScriptedStrategy : public IRobotStrategy {
public:
    using Decision = std::function<void(CRobot&, const CMouseControl*)>;
    explicit ScriptedStrategy(int& asked, Decision decide = {})
        : m_asked(asked), m_decide(std::move(decide)) {}
    void Decide(CRobot& robot, const CMouseControl* map) override {
        ++m_asked;
        if (m_decide) {
            m_decide(robot, map);
        }
    }

private:
    int& m_asked;
    Decision m_decide;
};

class RobotTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override { ReleaseInput(); }

    // Fresh devices, the pointer at (0, 0), and a fresh controller. The first
    // poll acquires the keyboard, the second the mouse.
    void Restart() {
        ReleaseInput();
        ASSERT_EQ(CreateInput(), 1);
        PollInput(1);
        PollInput(1);
        m_map.emplace();
        ASSERT_TRUE(m_map->LoadMap(MapPath("hsboard.png").c_str()));
        m_played = &*m_map;
    }

    std::string MapPath(const std::string& name) {
        return m_dir.Write(name, test::EncodePng(ClickMap())).string();
    }

    static CRobot MakeRobot(uint32_t seed, std::unique_ptr<IRobotStrategy> strategy) {
        RobotSettings settings;
        settings.seed = seed;
        return CRobot(settings, std::move(strategy));
    }
    CRobot QuietRobot(uint32_t seed = 1) {
        return MakeRobot(seed, std::make_unique<ScriptedStrategy>(m_asked));
    }

    // One tick as the shell runs it: the screen's Update, which takes a
    // whole click, the poll that ends the tick (none while the game is
    // paused), then the robot's step with the map played. Answers the area
    // clicked, or 0.
    int Tick(CRobot& robot, bool polled = true) {
        m_map->Update();
        int area = 0;
        if (m_map->ClickedOverArea(area)) {
            EXPECT_TRUE(m_map->WasAreaClicked(area));
        }
        if (polled) {
            PollInput(1);
        }
        robot.Step(m_played);
        ++m_tick;
        return area;
    }
    std::vector<int> Run(CRobot& robot, int ticks) {
        std::vector<int> clicks;
        for (int i = 0; i < ticks; ++i) {
            if (const int area = Tick(robot)) {
                clicks.push_back(area);
            }
        }
        return clicks;
    }

    test::TempDir m_dir;
    std::optional<CMouseControl> m_map;
    const CMouseControl* m_played = nullptr;
    int m_asked = 0;
    int m_tick = 0;
};

TEST_F(RobotTest, AClickLandsOnTheAreaMeantAwayFromItsEdges) {
    for (const Box& box : kBoxes) {
        SCOPED_TRACE(box.area);
        test::GameEventCapture events;
        platform::TraceCapture trace;
        CRobot robot = QuietRobot();
        robot.ClickArea(*m_map, box.area);
        EXPECT_EQ(Run(robot, 30), std::vector<int>{box.area});

        const std::vector<Target> targets = TargetsOf(events.Lines());
        ASSERT_EQ(targets.size(), 1u);
        const InputPoint pixel = targets[0].pixel;
        EXPECT_EQ(targets[0].area, box.area);
        const int32_t margin =
            std::min({4, (box.right - box.left - 1) / 2, (box.bottom - box.top - 1) / 2});
        EXPECT_GE(pixel.x, box.left + margin);
        EXPECT_LT(pixel.x, box.right - margin);
        EXPECT_GE(pixel.y, box.top + margin);
        EXPECT_LT(pixel.y, box.bottom - margin);
        EXPECT_EQ(GetMousePosition().x, pixel.x);
        EXPECT_EQ(GetMousePosition().y, pixel.y);
        const std::string area = std::to_string(box.area);
        EXPECT_TRUE(trace.Contains("CMouseControl::Update( " + std::to_string(pixel.x) + ", " +
                                   std::to_string(pixel.y) + " ) MOUSE_UP Area " + area + " (was " +
                                   area + ")"));
    }
}

TEST_F(RobotTest, OneSeedGivesTheSamePixelsEveryRun) {
    const auto run = [&](uint32_t seed) {
        Restart();
        test::GameEventCapture events;
        CRobot robot = MakeRobot(seed, std::make_unique<CRandomAreaStrategy>());
        const std::vector<int> clicks = Run(robot, 200);
        const std::vector<Target> targets = TargetsOf(events.Lines());
        EXPECT_FALSE(clicks.empty());
        // Every click was the one reported, on an area the map holds.
        std::vector<int> meant;
        for (const Target& target : targets) {
            meant.push_back(target.area);
            EXPECT_EQ(m_map->AreaAt(target.pixel.x, target.pixel.y), target.area);
        }
        meant.resize(clicks.size());
        EXPECT_EQ(clicks, meant);
        return targets;
    };
    const std::vector<Target> first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(RobotTest, TheRobotFeedsNothingMoreUntilTheGameHasReadIt) {
    test::GameEventCapture events;
    CRobot robot = QuietRobot(3);
    robot.ClickArea(*m_map, 9);
    std::vector<int> clicks;
    // Every other tick the game is paused and does not poll: motion fed
    // then would pile up and overshoot.
    for (int i = 0; i < 60; ++i) {
        if (const int area = Tick(robot, i % 2 == 0)) {
            clicks.push_back(area);
        }
        robot.Step(m_played); // a second step before the next poll changes nothing
    }
    EXPECT_EQ(clicks, std::vector<int>{9});
    const std::vector<Target> targets = TargetsOf(events.Lines());
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(GetMousePosition().x, targets[0].pixel.x);
    EXPECT_EQ(GetMousePosition().y, targets[0].pixel.y);
}

TEST_F(RobotTest, APointerSteeredToAPointGetsThereInTheTicksGiven) {
    CRobot robot = QuietRobot();
    robot.MoveToPoint({300, 200}, 4);
    robot.MoveToPoint({310, 190}, 0);
    // The game sees each step's motion at the poll of the next tick.
    std::vector<InputPoint> path;
    for (int i = 0; i < 6; ++i) {
        Tick(robot);
        path.push_back(GetMousePosition());
    }
    EXPECT_LT(path[3].x, 300);
    EXPECT_EQ(path[4].x, 300);
    EXPECT_EQ(path[4].y, 200);
    EXPECT_EQ(path[5].x, 310);
    EXPECT_EQ(path[5].y, 190);
    EXPECT_EQ(Run(robot, 10), std::vector<int>{});
}

TEST_F(RobotTest, AHeldButtonStaysDownForItsTicks) {
    for (const uint32_t ticks : {1u, 2u, 40u}) {
        SCOPED_TRACE(ticks);
        platform::TraceCapture trace;
        CRobot robot = QuietRobot();
        robot.MoveToArea(*m_map, 5);
        robot.HoldButton(ticks);
        int downTick = -1;
        int clickTick = -1;
        for (int i = 0; i < 80 && clickTick < 0; ++i) {
            trace.Clear();
            if (Tick(robot) == 5) {
                clickTick = m_tick;
            }
            for (const std::string& line : trace.Lines()) {
                if (line.starts_with("CMouseControl::Update() MOUSE_DOWN Area 5")) {
                    downTick = m_tick;
                }
            }
        }
        ASSERT_GE(downTick, 0);
        ASSERT_GE(clickTick, 0);
        // The Update that sees the press is the one after the first poll of
        // it; the release is seen once the last poll of it is the older.
        EXPECT_EQ(clickTick - downTick, int(ticks) - 1);
    }
}

TEST_F(RobotTest, APlanForAScreenNoLongerPlayedIsDropped) {
    const auto check = [&](const std::function<void(CRobot&)>& plan, const CMouseControl* played) {
        m_asked = 0;
        m_played = played;
        CRobot robot = QuietRobot();
        plan(robot);
        robot.Wait(5);
        const InputPoint before = GetMousePosition();
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(Tick(robot), 0);
        }
        EXPECT_EQ(GetMousePosition().x, before.x);
        EXPECT_EQ(GetMousePosition().y, before.y);
        EXPECT_GT(m_asked, 0) << "the strategy is asked again at once";
    };
    check([&](CRobot& robot) { robot.ClickArea(*m_map, 77); }, &*m_map);
    check([&](CRobot& robot) { robot.ClickArea(*m_map, 5); }, nullptr);
    CMouseControl other;
    ASSERT_TRUE(other.LoadMap(MapPath("hsboard2.png").c_str()));
    check([&](CRobot& robot) { robot.ClickArea(other, 5); }, &*m_map);
}

TEST_F(RobotTest, WithNothingToClickTheRandomStrategyWaits) {
    test::GameEventCapture events;
    CRobot robot = MakeRobot(5, std::make_unique<CRandomAreaStrategy>());
    CMouseControl empty;
    for (int i = 0; i < 40; ++i) {
        m_map->Update();
        PollInput(1);
        robot.Step(i < 20 ? nullptr : &empty);
        EXPECT_FALSE(IsButtonDown(0));
    }
    EXPECT_EQ(GetMousePosition().x, 0);
    EXPECT_EQ(GetMousePosition().y, 0);
    EXPECT_TRUE(events.Lines().empty());
}

} // namespace
