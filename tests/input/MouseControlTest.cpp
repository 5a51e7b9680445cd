// The click-map controller: loading maps (and refusing the wrong ones), the
// press-release phases over areas, and the area queries.
#include "input/MouseControl.h"

#include "InputTestSupport.h"
#include "platform/Trace.h"
#include "support/PngFixture.h"
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace {

using test::PngSpec;

// Maps of this size load, while the 320 by 240 and 640 by 481 ones in
// MapsThatCannotFillTheMapAreFatal are fatal. The width is also the row stride wherever a test
// sets a pixel by its index.
constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 480;

// A palette map: 10 by 10 squares of areas 5, 7 and 3 along the top, one
// pixel of area 12 at (100, 200), area 0 everywhere else.
PngSpec ClickMap() {
    // Colour type 3 at 8 bits stores one palette index per byte, and that index is the area
    // number. All palette entries get the same colour below, so only the index can tell areas
    // apart.
    PngSpec map(kWidth, kHeight, 3, 8);
    map.rows.assign(size_t{kWidth} * kHeight, 0);
    for (const auto& [left, area] : {std::pair{20, 5}, {40, 7}, {60, 3}}) {
        for (int y = 20; y < 30; ++y) {
            for (int x = left; x < left + 10; ++x) {
                map.rows[size_t(y) * kWidth + x] = uint8_t(area);
            }
        }
    }
    // Index 200 * 640 + 100 = 128100. With a lone pixel, a lookup that is off by one or swaps x
    // and y answers 0 instead of 12.
    map.rows[200 * kWidth + 100] = 12;
    map.palette.assign(256 * 3, 0x55); // the colours do not matter
    return map;
}

struct Point {
    int32_t x, y;
};
constexpr Point kArea5{25, 25}, kArea7{45, 25}, kArea3{65, 25}, kNoArea{300, 300};

class MouseControlTest : public test::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        ASSERT_TRUE(m_control.LoadMap(Write("hsboard.png", ClickMap()).c_str()));
    }

    std::string Write(const std::string& name, const PngSpec& pngSpec) {
        return m_dir.Write(name, test::EncodePng(pngSpec)).string();
    }

    // The poll at the end of one tick, with the button and mouse as given,
    // then the screen's Update in the next.
    void Tick(bool leftDown, Point at) {
        // The event and the position must be in place before PollInput takes its sample, and
        // Update comes last because it goes by the two latest polls. Swapping the last two calls
        // would show Update a state one tick older.
        test::SendButton(SDL_BUTTON_LEFT, leftDown);
        SetMousePosition(at.x, at.y);
        PollInput(1);
        m_control.Update();
    }

    // Held for two polls so that the older one sees it; the last Update saw
    // the release.
    void Click(Point press, Point release) {
        Tick(true, press);
        Tick(true, press);
        Tick(false, release);
    }

    test::TempDir m_dir;
    CMouseControl m_control;
};

TEST_F(MouseControlTest, ClickOverOneAreaIsReadableUntilTheNextUpdate) {
    platform::TraceCapture trace;
    Click(kArea3, kArea3);
    EXPECT_TRUE(trace.Contains("CMouseControl::Update() MOUSE_DOWN Area 3"));
    EXPECT_TRUE(trace.Contains("CMouseControl::Update( 65, 25 ) MOUSE_UP Area 3 (was 3)"));
    int area = 0;
    EXPECT_TRUE(m_control.ClickedOverArea(area));
    EXPECT_EQ(area, 3);
    EXPECT_TRUE(trace.Contains("CMouseControl::ClickedOverArea( 3 )"));
    EXPECT_TRUE(m_control.ClickedOverArea(area)) << "asking does not consume it";

    Tick(false, kArea3);
    EXPECT_TRUE(trace.Contains("CMouseControl::Update() Clear flags"));
    EXPECT_FALSE(m_control.ClickedOverArea(area));
}

TEST_F(MouseControlTest, PressAndReleaseOverDifferentAreasOrNoAreaIsNoClick) {
    const struct {
        Point press, release;
        std::vector<std::string> trace;
    } gestures[] = {
        {kArea5,
         kArea7,
         {"CMouseControl::Update() MOUSE_DOWN Area 5",
          "CMouseControl::Update( 45, 25 ) MOUSE_UP Area 7 (was 5)"}},
        {kNoArea,
         kNoArea,
         {"CMouseControl::Update() MOUSE_DOWN Area 0",
          "CMouseControl::Update( 300, 300 ) MOUSE_UP Area 0 (was 0)"}},
    };
    for (const auto& g : gestures) {
        platform::TraceCapture trace;
        Click(g.press, g.release);
        // Comparing the whole list also shows that no other line was traced during the three
        // ticks. The queries come afterwards because ClickedOverArea can trace too.
        EXPECT_EQ(trace.Lines(), g.trace);
        // Area numbers are not negative, so finding -2 again shows that a refused query leaves its
        // argument alone.
        int area = -2;
        EXPECT_FALSE(m_control.ClickedOverArea(area));
        EXPECT_EQ(area, -2);
        EXPECT_FALSE(m_control.WasAreaClicked(0));
        Tick(false, g.release); // up at both polls: idle again
    }
}

// No Update runs with the button down at both polls, so the second one has to record the press and
// the release together.
TEST_F(MouseControlTest, PressAndReleaseBetweenTwoPollsIsOneClick) {
    Tick(true, kArea5);
    Tick(false, kArea5); // the older poll saw it down, the newer up
    EXPECT_TRUE(m_control.WasAreaClicked(5));
}

TEST_F(MouseControlTest, WasAreaClickedConsumesTheClickOnce) {
    Click(kArea3, kArea3);
    // Asking about the wrong area must leave the click for its owner. The matching question takes
    // it, and ClickedOverArea reads the same state, so it finds nothing afterwards either.
    EXPECT_FALSE(m_control.WasAreaClicked(5));
    EXPECT_TRUE(m_control.WasAreaClicked(3));
    EXPECT_FALSE(m_control.WasAreaClicked(3));
    int area = 0;
    EXPECT_FALSE(m_control.ClickedOverArea(area));
}

TEST_F(MouseControlTest, HeldButtonRecordsOnePressUntilReleased) {
    platform::TraceCapture trace;
    Tick(true, kArea5);
    for (int i = 0; i < 4; ++i) {
        Tick(true, kArea7); // dragging on with the button held
    }
    Tick(false, kArea5);
    int downs = 0;
    for (const std::string& line : trace.Lines()) {
        downs += line.starts_with("CMouseControl::Update() MOUSE_DOWN");
    }
    EXPECT_EQ(downs, 1);
    // The older poll first sees the button down in the second tick, when the pointer is already
    // over area 7, so 7 is the area remembered and not the 5 of the first tick. The release over 5
    // then reads "Area 5 (was 7)".
    EXPECT_TRUE(trace.Contains("CMouseControl::Update( 25, 25 ) MOUSE_UP Area 5 (was 7)"));
}

TEST_F(MouseControlTest, AreaQueriesReadTheMap) {
    EXPECT_EQ(m_control.AreaAt(100, 200), 12);
    EXPECT_EQ(m_control.AreaAt(639, 479), 0);
    const Point outside[] = {{-1, 0}, {0, -1}, {640, 0}, {0, 480}};
    for (const Point p : outside) {
        EXPECT_EQ(m_control.AreaAt(p.x, p.y), 0);
    }
    SetMousePosition(kArea7.x, kArea7.y);
    EXPECT_EQ(m_control.AreaUnderMouse(), 7);
    EXPECT_EQ(m_control.MapName(), (m_dir / "hsboard.png").string());
}

TEST_F(MouseControlTest, PollClickMapAnswersTheClickOrElseTheHover) {
    // Starting at -1 shows that both outputs are written. One of them is 0 in each answer: 5 and 0
    // while hovering, then 0 and 3 once a click is waiting, even though the pointer is over area 3
    // by then.
    int hover = -1, clicked = -1;
    SetMousePosition(kArea5.x, kArea5.y);
    m_control.PollClickMap(hover, clicked);
    EXPECT_EQ(hover, 5);
    EXPECT_EQ(clicked, 0);

    Click(kArea3, kArea3);
    m_control.PollClickMap(hover, clicked);
    EXPECT_EQ(hover, 0);
    EXPECT_EQ(clicked, 3);
}

TEST_F(MouseControlTest, FailedLoadLeavesNoMap) {
    std::string bytes = test::EncodePng(ClickMap());
    bytes.resize(bytes.size() - 40); // cut inside the image data
    const struct {
        std::string path;
        const char* trace;
    } cases[] = {
        {(m_dir / "missing.png").string(), "Unable to open file"},
        {m_dir.Write("text.png", "not a picture").string(), "Unable to read file"},
        {m_dir.Write("cut.png", bytes).string(), "Unable to read file"},
    };
    for (const auto& c : cases) {
        // A good map is loaded before each case, so the 0 and the empty name below come from the
        // failed load dropping it and not from having had no map yet.
        ASSERT_TRUE(m_control.LoadMap(Write("hsboard.png", ClickMap()).c_str()));
        platform::TraceCapture trace;
        EXPECT_FALSE(m_control.LoadMap(c.path.c_str()));
        EXPECT_TRUE(trace.Contains("CMouseControl::LoadMap( " + c.path + " ) " + c.trace));
        EXPECT_EQ(m_control.AreaAt(100, 200), 0);
        EXPECT_EQ(m_control.MapName(), "");
    }
}

// Destroying a control clears the shared pointer only if it points to that control. The first
// block ends with dialog updated last, which leaves nullptr; in the second, other was never
// updated, so m_control stays.
TEST_F(MouseControlTest, TheLastUpdatedControlIsKnownUntilItGoes) {
    m_control.Update();
    EXPECT_EQ(CMouseControl::LastUpdated(), &m_control);
    {
        CMouseControl dialog;
        EXPECT_EQ(CMouseControl::LastUpdated(), &m_control) << "made is not updated";
        dialog.Update();
        EXPECT_EQ(CMouseControl::LastUpdated(), &dialog);
        m_control.Update();
        EXPECT_EQ(CMouseControl::LastUpdated(), &m_control);
        dialog.Update();
    }
    EXPECT_EQ(CMouseControl::LastUpdated(), nullptr);
    {
        CMouseControl other;
        m_control.Update();
    }
    EXPECT_EQ(CMouseControl::LastUpdated(), &m_control) << "only the last updated one clears it";
}

TEST(MouseControl, WithoutMapOrDevicesEveryAreaIsZero) {
    CMouseControl control;
    EXPECT_EQ(control.AreaAt(100, 200), 0);
    EXPECT_EQ(control.AreaUnderMouse(), 0);
    control.Update();
    int area = 0;
    EXPECT_FALSE(control.ClickedOverArea(area));
}

TEST(MouseControl, MapsThatCannotFillTheMapAreFatal) {
    test::TempDir dir;
    auto map = [](uint32_t width, uint32_t height, int colourType, int bitDepth) {
        PngSpec pngSpec(width, height, colourType, bitDepth);
        const int channels = colourType == 2 ? 3 : 1;
        // Each row is rounded up to whole bytes: 640 pixels take 1920 bytes as 8-bit RGB and 320
        // as a 4-bit palette map.
        pngSpec.rows.assign(size_t{height} * ((size_t{width} * channels * bitDepth + 7) / 8), 0);
        if (colourType == 3) {
            pngSpec.palette.assign(3 << bitDepth, 0);
        }
        return pngSpec;
    };
    // The last three have the right size and are refused for their pixel format alone, since the
    // map needs 8-bit palette indices. The message gives only the size, so it reads the same for
    // all three.
    const struct {
        std::string name;
        PngSpec pngSpec;
        const char* message;
    } cases[] = {
        {"small.png", map(320, 240, 3, 8), "nWid = 320 nHgt 240"},
        {"tall.png", map(640, 481, 3, 8), "nWid = 640 nHgt 481"},
        {"rgb.png", map(640, 480, 2, 8), "nWid = 640 nHgt 480"},
        {"grey.png", map(640, 480, 0, 8), "nWid = 640 nHgt 480"},
        {"packed.png", map(640, 480, 3, 4), "nWid = 640 nHgt 480"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Write(c.name, test::EncodePng(c.pngSpec)).string();
        CMouseControl control;
        const test::FatalResult fatal = test::CatchFatal([&] { control.LoadMap(path.c_str()); });
        EXPECT_TRUE(fatal.raised) << c.name;
        EXPECT_EQ(fatal.text, "CMouseControl::LoadMap(" + path + ") " + c.message + "\n");
    }
    // Neither file is written here, yet the answer is not the failed open: the extension decides,
    // in upper or lower case.
    for (const char* path : {"data/gfx/hotspot/hsboard.RAW", "maps\\old.raw"}) {
        CMouseControl control;
        const test::FatalResult fatal = test::CatchFatal([&] { control.LoadMap(path); });
        EXPECT_EQ(fatal.text, std::string("CMouseControl::LoadMap(") + path +
                                  ") .raws are not supported anymore\n");
    }
}

TEST_F(MouseControlTest, AMapLoadedAgainIsTheSamePictureUnlessItsBytesChanged) {
    const std::string path = Write("hsnotes.png", ClickMap());
    ASSERT_TRUE(m_control.LoadMap(path.c_str()));
    const uint32_t serial = m_control.MapSerial();
    // Another map in between makes the next load a real change of map, so the equal serial shows
    // that it identifies the picture rather than counting loads.
    ASSERT_TRUE(m_control.LoadMap(Write("other.png", ClickMap()).c_str()));
    ASSERT_TRUE(m_control.LoadMap(path.c_str()));
    EXPECT_EQ(m_control.MapSerial(), serial);
    EXPECT_EQ(m_control.AreaAt(100, 200), 12);

    PngSpec changed = ClickMap();
    // Same path and size, but one pixel goes from 12 to 9, so the path alone cannot settle whether
    // a map is the same.
    changed.rows[200 * kWidth + 100] = 9;
    ASSERT_TRUE(m_control.LoadMap(Write("hsnotes.png", changed).c_str()));
    EXPECT_NE(m_control.MapSerial(), serial);
    EXPECT_EQ(m_control.AreaAt(100, 200), 9);
    EXPECT_EQ(m_control.AreaAt(kArea5.x, kArea5.y), 5);
}

} // namespace
