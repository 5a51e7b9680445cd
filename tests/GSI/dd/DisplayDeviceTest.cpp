// The display device on the dummy video driver: drivers and the driver
// dialog, window or full screen, the pixel format, the present, and the two
// restores with their order of work.
#include "../DisplayFixture.h"
#include "GSI/FullRedraw.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "platform/ChoiceBox.h"
#include "platform/Clock.h"
#include "platform/Trace.h"
#include "support/TestSupport.h"

#include <algorithm>

namespace {

using platform::Surface;

class DisplayDevice : public test::DisplayTest {};

// 565 pixels are already in the display's form and need no table. For 555 each pixel is looked up,
// and white loses one green bit to become 0x7FFF.
TEST_F(DisplayDevice, A565DisplayUsesNoTableAnd555GoesThroughIt) {
    platform::OverrideDisplay555(false);
    Init();
    EXPECT_EQ(g_GSIPixelFormat.format, GSI_DisplayFormat::Rgb565);
    EXPECT_TRUE(g_GSIPixelFormat.table.empty());
    GSI_DDShutDown();

    platform::OverrideDisplay555(true);
    Init();
    EXPECT_EQ(g_GSIPixelFormat.format, GSI_DisplayFormat::Rgb555);
    EXPECT_EQ(g_GSIPixelFormat.FromRgb565(0xFFFF), 0x7FFF);
    // Simply dropping the lowest green bit would turn this faint green into black.
    EXPECT_EQ(g_GSIPixelFormat.FromRgb565(1 << 5), 1 << 5); // green 1 of 63 stays 1
}

TEST_F(DisplayDevice, AMachineWithoutDriversIsFatal) {
    platform::OverrideRenderDrivers(std::vector<platform::RenderDriver>{});
    const test::FatalResult fatal = test::CatchFatal([] { GSI_DDInit(0, 0, 640, 480, 16); });
    EXPECT_EQ(fatal.text, "DirectDraw failed to find any compatible screen modes\n");
}

TEST_F(DisplayDevice, SizesAndDepthsOtherThanTheWindowsAreRefused) {
    EXPECT_FALSE(GSI_DDInit(0, 0, 800, 600, 16));
    EXPECT_FALSE(GSI_DDInit(0, 0, 640, 480, 32));
    // A refused size or depth leaves the device uninitialised.
    EXPECT_FALSE(g_GSIDisplay.initialised);
}

TEST_F(DisplayDevice, RunInAWindowDecidesFullScreenAndNothingFlips) {
    for (bool window : {true, false}) {
        g_RunInWindow = window;
        // Flip detection is switched on to show that page flipping stays off even so, in a window
        // and in full screen.
        g_DetectFlip = true;
        Init();
        EXPECT_EQ(GSI_DDIsFullScreen(), !window);
        EXPECT_FALSE(g_GSIDisplay.pageFlipping);
        EXPECT_EQ(Back().Memory(), platform::SurfaceMemory::Video);
        EXPECT_FALSE(g_GSIDisplay.backInSystemMemory);
        GSI_DDShutDown();
    }
    g_DetectFlip = false;
}

// Answers each box with the button of the given label and records the boxes.
class ScriptedDialog {
public:
    // Installs itself as the choice-box hook and keeps the one it replaces, which the destructor
    // puts back. The hook holds this object's address, so the object must stay where it is while
    // installed. Every box is recorded, even when the answers have run out and -1 is returned.
    explicit ScriptedDialog(std::vector<std::string> answers) : m_answers(std::move(answers)) {
        m_previous = platform::SetChoiceBoxHook([this](const platform::ChoiceBoxRecord& box) {
            texts.push_back(box.text);
            if (m_next >= m_answers.size()) {
                return -1;
            }
            // The answer is the index of the button with the wanted label, or -1 if the box has
            // none. The script moves on either way.
            const auto found = std::ranges::find(box.buttons, m_answers[m_next++]);
            return found == box.buttons.end() ? -1 : int(found - box.buttons.begin());
        });
    }
    ~ScriptedDialog() { platform::SetChoiceBoxHook(m_previous); }

    std::vector<std::string> texts;

private:
    std::vector<std::string> m_answers;
    size_t m_next = 0;
    platform::ChoiceBoxHook m_previous;
};

// The first driver leads to the window question and then the exclusive one. The second skips the
// window question, stays in full screen and traces that the box cannot be checked. Cancelling the
// first box ends the questions and leaves driver, window and exclusive mode as they were.
TEST_F(DisplayDevice, TheDriverDialogChoosesDriverWindowAndExclusiveMode) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        std::optional<size_t> driver;
        bool fullScreen;
        bool exclusive;
        std::vector<std::string> asked;
        bool cannotCheck;
    };
    const std::string kDriver = "Display driver:";
    const std::string kWindow = "Run in a Window?";
    const std::string kExclusive = "Exclusive Mode?";
    const Case kCases[] = {
        {"second driver: no window choice",
         {"Beta (software)", "No"},
         1,
         true,
         false,
         {kDriver, kExclusive},
         true},
        {"first driver in a window",
         {"Alpha (hardware)", "Yes", "Yes"},
         0,
         false,
         true,
         {kDriver, kWindow, kExclusive},
         false},
        {"cancel keeps the previous choice",
         {"Cancel"},
         std::nullopt,
         true,
         true,
         {kDriver},
         false},
    };
    platform::OverrideRenderDrivers(std::vector<platform::RenderDriver>{
        {"alpha", "Alpha (hardware)"}, {"beta", "Beta (software)"}});
    g_ChooseDriver = true;
    for (const Case& c : kCases) {
        // The choices outlast a single Init, so each case puts them back to known values. Full
        // screen and exclusive both start as true, which lets "No" and "Yes" show a change.
        g_GSIDisplay.chosenDriver.reset();
        g_GSIDisplay.fullScreen = true;
        g_GSIDisplay.exclusive = true;
        ScriptedDialog dialog(c.answers);
        platform::TraceCapture trace;
        Init();
        EXPECT_EQ(dialog.texts, c.asked) << c.name;
        EXPECT_EQ(g_GSIDisplay.chosenDriver, c.driver) << c.name;
        EXPECT_EQ(GSI_DDIsFullScreen(), c.fullScreen) << c.name;
        EXPECT_EQ(g_GSIDisplay.exclusive, c.exclusive) << c.name;
        EXPECT_EQ(trace.Contains("Cannot check box now!"), c.cannotCheck) << c.name;
        GSI_DDShutDown();
    }
}

TEST_F(DisplayDevice, AModeSwitchKeepsTheDriversAndTheChoice) {
    platform::OverrideRenderDrivers(
        std::vector<platform::RenderDriver>{{"alpha", "Alpha"}, {"beta", "Beta"}});
    g_ChooseDriver = true;
    ScriptedDialog dialog({"Beta", "Yes"});
    Init();
    // A second Init without a shutdown is a mode switch. It must not ask again: a third box would
    // be recorded even though the script has no answer for it.
    Init();
    EXPECT_EQ(dialog.texts.size(), 2u); // the driver box and the exclusive box, once
    EXPECT_EQ(g_GSIDisplay.chosenDriver, 1u);
}

TEST_F(DisplayDevice, PresentCopiesTheBackSurfaceAndTimesTheFrame) {
    // The virtual clock makes the times exact: the device starts at 5000 and the present comes 40
    // later, giving an elapsed time of 40 and a frame time of 5040.
    platform::UseVirtualClock(5000);
    EXPECT_FALSE(GSI_DDPresent()); // not initialised
    Init();
    GSI_DDColourFill(Back(), 0x1234);
    platform::AdvanceVirtualClock(40);
    EXPECT_TRUE(GSI_DDPresent());
    EXPECT_EQ(PixelAt(Front(), 639, 479), 0x1234);
    EXPECT_EQ(g_GSIDisplay.elapsed, 40u);
    EXPECT_EQ(g_GSIDisplay.frameTime, 5040u);
    platform::UseRealClock();
}

// With one thread both drawing and showing, the window reads the back surface
// itself; the primary stops following it, so the next copy is a whole one.
TEST_F(DisplayDevice, OneThreadPresentsTheBackSurfaceWithoutACopy) {
    Init();
    g_ThreadEnable = false;
    GSI_DDColourFill(Back(), 0x1234);
    // An empty list tells the present that no rectangle has changed.
    const std::vector<platform::Rect> none;
    EXPECT_TRUE(GSI_DDPresent(&none));
    EXPECT_TRUE(g_GSIDisplay.windowShowsBack);
    EXPECT_FALSE(g_GSIDisplay.primaryShowsBack);
    // The picture reached the window straight from the back surface, so the primary still holds
    // something older.
    EXPECT_NE(PixelAt(Front(), 639, 479), 0x1234);

    g_ThreadEnable = true;
    // Nothing is listed as changed, but the primary missed the last frame, so copying only the
    // listed rectangles would leave it stale.
    EXPECT_TRUE(GSI_DDPresent(&none));
    EXPECT_FALSE(g_GSIDisplay.windowShowsBack);
    EXPECT_EQ(PixelAt(Front(), 639, 479), 0x1234) << "a whole copy, whatever changed";
}

TEST_F(DisplayDevice, SuspendedRenderingPresentsNothingInFullScreenOnly) {
    g_GSIRenderSuspended = true;
    for (bool window : {false, true}) {
        g_RunInWindow = window;
        Init();
        // The return value matches the mode: a suspended full-screen display presents nothing and
        // answers false, while a window still presents.
        EXPECT_EQ(GSI_DDPresent(), window);
        GSI_DDShutDown();
    }
    g_GSIRenderSuspended = false;
}

TEST_F(DisplayDevice, RestoreBringsBackTheFrontAndBackSurfaces) {
    Init();
    Front().MarkLost();
    Back().MarkLost();
    platform::TraceCapture trace;
    GSI_DDRestore();
    EXPECT_FALSE(Front().IsLost());
    EXPECT_FALSE(Back().IsLost());
    // The restore traces its own name and nothing else, so neither surface reported an error on
    // the way.
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"GSI_DDRestore()"});
}

TEST_F(DisplayDevice, TheFullRecoveryRebuildsEverythingInOrder) {
    Init();
    // A surface that is not part of the display itself, to show that the full recovery reaches
    // every surface the device has made.
    GSI_SurfacePtr frame = GSI_DDCreateSurface(8, 8);
    frame->MarkLost();
    Back().MarkLost();
    platform::TraceCapture trace;
    GSI_DXRestore();
    // The surfaces come back first, because restored memory has lost its picture. Then the fill
    // gives both front and back a known colour, and the animations are restored last.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                                 "GSI_DXRestore Enter",
                                 "GSI_DDRestore()",
                                 "GSI_DDColourFill Start",
                                 "GSI_DDColourFill Done",
                                 "g_GSIAnimManager.RestoreAll() Start",
                                 "g_GSIAnimManager.RestoreAll() End",
                                 "GSI_DXRestore Finished",
                             }));
    EXPECT_FALSE(frame->IsLost());
    EXPECT_EQ(PixelAt(Back(), 0, 0), 0x00FF); // 0xFF00FF, cut to 16 bits
    EXPECT_EQ(PixelAt(Front(), 0, 0), 0x00FF);
}

TEST_F(DisplayDevice, NoRecoveryWhileInactiveOrUninitialised) {
    for (bool initialised : {true, false}) {
        if (initialised) {
            Init();
        }
        // Each pass breaks just one condition: first an initialised device in an inactive
        // application, then an active application without a device. Both stop at the same message,
        // whose wording mentions only the application.
        g_AppActive = !initialised;
        platform::TraceCapture trace;
        GSI_DXRestore();
        EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"GSI_DXRestore Enter",
                                                           "Not restoring app is not active"}));
        GSI_DDShutDown();
    }
    // The flag is global, so it is left as true for the tests that follow.
    g_AppActive = true;
}

} // namespace
