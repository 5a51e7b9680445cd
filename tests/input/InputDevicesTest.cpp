// The polled keyboard and mouse: acquisition, clamping, the two-poll queries,
// focus changes and the fatal input errors.
#include "input/InputDevices.h"

#include "InputTestSupport.h"
#include "input/SystemCursor.h"
#include "platform/Cursor.h"
#include "platform/Input.h"
#include "platform/InputScancodes.h"
#include "support/TestSupport.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::InputFixture;
using test::SendButton;
using test::SendFocus;
using test::SendKey;
using test::SendMotion;

// The queries take DirectInput key codes while the tests send SDL scancodes; this is the code that
// SDL_SCANCODE_SPACE maps to.
constexpr uint8_t kSpace = 57;

TEST(InputDevices, WithoutDevicesEveryQueryAnswersNothing) {
    PollInput(1);
    EXPECT_EQ(KeyReleased(kSpace), 0);
    EXPECT_EQ(IsButtonDown(0), 0);
    EXPECT_EQ(ButtonReleased(0), 0);
    // Without a mouse a button isn't reported as up either, whereas a real button at rest answers
    // 1.
    EXPECT_EQ(ButtonUp(0), 0);
    SetMousePosition(5, 5);
    // Setting a position without a mouse has no effect: it still reads as -1, -1.
    EXPECT_EQ(GetMousePosition().x, -1);
    EXPECT_EQ(GetMousePosition().y, -1);

    EXPECT_EQ(CreateInput(), 1);
    // A second creation is refused while the devices exist and works again after a release.
    EXPECT_EQ(CreateInput(), 0);
    ReleaseInput();
    EXPECT_EQ(CreateInput(), 1);
    ReleaseInput();
}

TEST(InputDevices, MouseMovesOnlyOnceBothDevicesAreAcquired) {
    SendFocus(true);
    CreateInput();
    SendMotion(10, 10);
    PollInput(1); // acquires the keyboard only
    SendMotion(20, 20);
    // A poll acquires at most one of the two devices here, so the mouse needs a second poll, and
    // that one drops the motions 10 and 20 sent so far.
    PollInput(1); // acquires the mouse, forgetting what came before
    EXPECT_EQ(GetMousePosition().x, 0);
    SendMotion(3, 4);
    SendMotion(5, 6);
    PollInput(1);
    // Motions between two polls add up: 3 + 5 = 8 across and 4 + 6 = 10 down.
    EXPECT_EQ(GetMousePosition().x, 8);
    EXPECT_EQ(GetMousePosition().y, 10);
    ReleaseInput();
}

struct ClampCase {
    const char* name;
    int32_t startX, startY, dx, dy;
    int32_t x, y;
};

// Works for any case type with a name field. GoogleTest puts the name into the test's own, so it
// may hold only letters, digits and underscores.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class InputClamp : public InputFixture, public ::testing::WithParamInterface<ClampCase> {};

// The motion is added first and the sum is then limited to 0..639 by 0..479. From 320, a move of
// 320 gives 640 and is cut to 639, while 319 lands on 639 by itself.
TEST_P(InputClamp, PositionStaysOnScreen) {
    const ClampCase& c = GetParam();
    SetMousePosition(c.startX, c.startY);
    SendMotion(c.dx, c.dy);
    PollInput(1);
    EXPECT_EQ(GetMousePosition().x, c.x);
    EXPECT_EQ(GetMousePosition().y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Moves, InputClamp,
                         ::testing::Values(ClampCase{"FarLeft", 320, 240, -5000, 0, 0, 240},
                                           ClampCase{"FarRight", 320, 240, 5000, 0, 639, 240},
                                           ClampCase{"FarUp", 320, 240, 0, -1000, 320, 0},
                                           ClampCase{"FarDown", 320, 240, 0, 1000, 320, 479},
                                           ClampCase{"OntoTheLimit", 320, 240, 320, 240, 639, 479},
                                           ClampCase{"LastPixel", 320, 240, 319, 239, 639, 479},
                                           ClampCase{"FirstPixel", 1, 1, -1, -1, 0, 0},
                                           ClampCase{"Extremes", 0, 0, INT32_MAX, INT32_MIN, 639,
                                                     0}),
                         CaseName<ClampCase>);

TEST_F(InputFixture, WithoutClampThePositionRunsOffScreen) {
    SendMotion(-30, 900);
    // The argument 0 turns the limits off, so the position may be negative or lie beyond the
    // screen.
    PollInput(0);
    EXPECT_EQ(GetMousePosition().x, -30);
    EXPECT_EQ(GetMousePosition().y, 900);
}

TEST_F(InputFixture, KeyReleasedAnswersOncePerRelease) {
    // The second round shows that a new press makes the query ready again.
    for (int round = 0; round < 2; ++round) {
        SendKey(SDL_SCANCODE_SPACE, true);
        PollInput(1);
        EXPECT_EQ(KeyReleased(kSpace), 0) << "still down";
        SendKey(SDL_SCANCODE_SPACE, false);
        PollInput(1);
        EXPECT_EQ(KeyReleased(kSpace), 1);
        // The first answer uses up the release, so asking again within the same poll gives 0.
        EXPECT_EQ(KeyReleased(kSpace), 0);
        PollInput(1);
        EXPECT_EQ(KeyReleased(kSpace), 0);
    }
}

TEST_F(InputFixture, KeyDownAndUpBetweenPollsIsNotSeen) {
    PollInput(1);
    SendKey(SDL_SCANCODE_SPACE, true);
    // A poll samples the state at that moment. The key is up at both polls, so no change is left
    // to find.
    SendKey(SDL_SCANCODE_SPACE, false);
    PollInput(1);
    PollInput(1);
    EXPECT_EQ(KeyReleased(kSpace), 0);
}

// The button as each poll saw it, and the three queries after that poll.
struct ButtonStep {
    bool down;
    int isDown, released, up;
};

TEST_F(InputFixture, ButtonQueriesCompareTheOlderAndTheNewerPoll) {
    // IsButtonDown follows the older poll, so a press shows up one poll late and a release lingers
    // for one. ButtonReleased needs the older poll down and the newer up, and ButtonUp needs both
    // up. In the fourth step the older is down and the newer up, which gives 0x80, 1 and 0.
    const ButtonStep steps[] = {
        {false, 0, 0, 1},    {true, 0, 0, 0},  {true, 0x80, 0, 0},
        {false, 0x80, 1, 0}, {false, 0, 0, 1},
    };
    for (const ButtonStep& step : steps) {
        SendButton(SDL_BUTTON_RIGHT, step.down);
        PollInput(1);
        EXPECT_EQ(IsButtonDown(1), step.isDown);
        EXPECT_EQ(ButtonReleased(1), step.released);
        EXPECT_EQ(ButtonUp(1), step.up);
        EXPECT_EQ(ButtonUp(0), 1) << "the left button never moved";
    }
    EXPECT_EQ(IsButtonDown(4), 0);
    // For a number that is no button even ButtonUp answers 0, unlike a real button at rest.
    EXPECT_EQ(ButtonUp(-1), 0);
}

TEST_F(InputFixture, ClearInputForgetsBothPolls) {
    SendKey(SDL_SCANCODE_SPACE, true);
    SendButton(SDL_BUTTON_LEFT, true);
    PollInput(1);
    SendKey(SDL_SCANCODE_SPACE, false);
    PollInput(1);
    // Without this call the space key would report a release and the left button would count as
    // held, since two polls have seen it down.
    ClearInput();
    EXPECT_EQ(KeyReleased(kSpace), 0);
    EXPECT_EQ(IsButtonDown(0), 0);
    EXPECT_EQ(ButtonUp(0), 1);
}

TEST_F(InputFixture, FocusReturnReacquiresAndStartsClean) {
    SetMousePosition(100, 100);
    SendKey(SDL_SCANCODE_SPACE, true);
    SendButton(SDL_BUTTON_LEFT, true);
    PollInput(1);
    // The second poll puts the press into the older state as well, which is the one IsButtonDown
    // reads.
    PollInput(1);
    ASSERT_NE(IsButtonDown(0), 0);

    SendFocus(false);
    SendMotion(50, 50); // another application's movements
    PollInput(1);       // keyboard lost, acquiring refused: keys forgotten
    EXPECT_EQ(IsButtonDown(0), 0x80) << "the mouse is not read this time";
    PollInput(1);

    SendFocus(true);
    SendKey(SDL_SCANCODE_SPACE, false);
    PollInput(1); // acquires the keyboard
    EXPECT_EQ(KeyReleased(kSpace), 0) << "the press was forgotten with the focus";
    PollInput(1); // acquires the mouse, forgetting both of its polls
    EXPECT_EQ(IsButtonDown(0), 0);
    EXPECT_EQ(ButtonUp(0), 1);
    SendMotion(1, 2);
    PollInput(1);
    // The position outlives the loss of focus: 100 plus the new motion of 1, without the 50 sent
    // while the focus was away.
    EXPECT_EQ(GetMousePosition().x, 101);
    EXPECT_EQ(GetMousePosition().y, 102);
}

// What the game sees after each poll: the position and the four queries of
// every button.
std::vector<std::vector<int32_t>> PolledMouse(const std::function<void(int)>& feedStep) {
    std::vector<std::vector<int32_t>> seen;
    for (int step = 0; step < 5; ++step) {
        feedStep(step);
        PollInput(0);
        std::vector<int32_t> poll = {GetMousePosition().x, GetMousePosition().y};
        // The range goes one past the valid buttons 0 to 3 on both sides. Each poll therefore
        // gives 2 + 6 * 3 = 20 numbers, and two runs can be compared as a whole.
        for (int button = -1; button <= 4; ++button) {
            poll.insert(poll.end(),
                        {IsButtonDown(button), ButtonReleased(button), ButtonUp(button)});
        }
        seen.push_back(poll);
    }
    return seen;
}

TEST_F(InputFixture, FedMouseInputIsPolledJustAsTheWindowsEvents) {
    constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
    // Per step: motions, then (button, down) pairs, as SDL numbers them and as we do.
    struct Step {
        std::vector<std::pair<int32_t, int32_t>> motions;
        std::vector<std::pair<uint8_t, bool>> sdlButtons;
        std::vector<std::pair<int, bool>> buttons;
    };
    const Step steps[] = {
        {{{3, 4}, {5, -2}}, {{SDL_BUTTON_LEFT, true}}, {{0, true}}},
        {{}, {{SDL_BUTTON_RIGHT, true}, {SDL_BUTTON_MIDDLE, true}}, {{1, true}, {2, true}}},
        {{{kFar, 1}, {kFar, 1}},
         {{SDL_BUTTON_LEFT, false}, {SDL_BUTTON_X1, true}},
         {{0, false}, {3, true}}},
        {{{-kFar, -7}}, {{SDL_BUTTON_X2, true}}, {{4, true}, {-1, true}}}, // no such buttons
        {{}, {{SDL_BUTTON_RIGHT, false}}, {{1, false}}},
    };
    const auto fromEvents = PolledMouse([&](int step) {
        for (const auto& [dx, dy] : steps[step].motions) {
            SendMotion(dx, dy);
        }
        for (const auto& [button, down] : steps[step].sdlButtons) {
            SendButton(button, down);
        }
    });
    // Starting the devices afresh gives the second run the same initial state; otherwise the
    // position and buttons left by the first would make the results differ.
    ReleaseInput();
    SetUp();
    const auto fed = PolledMouse([&](int step) {
        for (const auto& [dx, dy] : steps[step].motions) {
            platform::FeedMouseMotion(dx, dy);
        }
        for (const auto& [button, down] : steps[step].buttons) {
            platform::FeedMouseButton(button, down);
        }
    });
    EXPECT_EQ(fed, fromEvents);
    // After the first step x is 8, and this step adds the largest 32-bit value twice. The sum must
    // stop at that value and not wrap around to a negative one.
    EXPECT_EQ(fed[2][0], kFar) << "motion saturates";
}

TEST_F(InputFixture, MouseReadCountMovesOnlyWhenThePollReadsTheMouse) {
    const uint32_t start = MouseReadCount();
    PollInput(1);
    EXPECT_EQ(MouseReadCount(), start + 1);
    SendFocus(false);
    PollInput(1); // the keyboard is lost: the mouse is not read
    PollInput(1);
    EXPECT_EQ(MouseReadCount(), start + 1);
    SendFocus(true);
    PollInput(1); // acquires the keyboard
    PollInput(1); // acquires the mouse
    // The polls that acquire a device don't read the mouse, so the count first moves again on the
    // third poll after the focus returns.
    EXPECT_EQ(MouseReadCount(), start + 1);
    PollInput(1);
    EXPECT_EQ(MouseReadCount(), start + 2);
    ReleaseInput();
    PollInput(1);
    // Releasing the devices stops the count but doesn't reset it.
    EXPECT_EQ(MouseReadCount(), start + 2);
}

struct FaultCase {
    const char* name;
    platform::InputDevice device;
    platform::InputResult getState;
    platform::InputResult acquire; // injected when getState reports a loss
    const char* message;           // nullptr: not fatal
};

class InputFault : public InputFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(InputFault, FailuresOtherThanLossAreFatalWithTheirName) {
    const FaultCase& c = GetParam();
    // Both results are set before the poll because a loss leads to an attempt to acquire within
    // that same poll.
    platform::InjectInputResult(c.device, platform::InputCall::GetState, c.getState);
    platform::InjectInputResult(c.device, platform::InputCall::Acquire, c.acquire);
    const test::FatalResult fatal = test::CatchFatal([] { PollInput(1); });
    if (!c.message) {
        EXPECT_FALSE(fatal.raised) << fatal.text;
        SendMotion(7, 0);
        PollInput(1);
        PollInput(1);
        EXPECT_EQ(GetMousePosition().x, 7) << "the device works again";
        return;
    }
    EXPECT_TRUE(fatal.raised);
    EXPECT_EQ(fatal.text, std::string(c.message) + "\n");
    // The devices went with the error: later polls read nothing.
    SendMotion(7, 0);
    PollInput(1);
    PollInput(1);
    // The motion of 7 must not reach the position, because no device is left to read it.
    EXPECT_EQ(GetMousePosition().x, 0);
}

using platform::InputDevice;
// A lost or unacquired device is no error by itself: the result of acquiring decides, and there
// both success and access denied are accepted. Any other code in the table is fatal under its
// name, or under a default text if unknown. That includes 0x00000001, which the usual HRESULT sign
// test would take for success.
INSTANTIATE_TEST_SUITE_P(
    Table, InputFault,
    ::testing::Values(
        FaultCase{"KeyboardReadFails", InputDevice::Keyboard, 0x80070057, 0, "DIERR_INVALIDPARAM"},
        FaultCase{"KeyboardReadNoEffect", InputDevice::Keyboard, 0x00000001, 0, "DI_PROPNOEFFECT"},
        FaultCase{"KeyboardAcquireFails", InputDevice::Keyboard, platform::kInputLost, 0x8007000E,
                  "DIERR_OUTOFMEMORY"},
        FaultCase{"KeyboardInBackground", InputDevice::Keyboard, platform::kInputNotAcquired,
                  platform::kInputAccessDenied, nullptr},
        FaultCase{"MouseReadFails", InputDevice::Mouse, 0x80004001, 0, "DIERR_UNSUPPORTED"},
        FaultCase{"MouseUnknownCode", InputDevice::Mouse, 0x12345678, 0, "THIS HIT DEFAULT ERROR!"},
        FaultCase{"MouseAcquireFails", InputDevice::Mouse, platform::kInputLost, 0x800700AA,
                  "DIERR_ACQUIRED"},
        FaultCase{"MouseReacquired", InputDevice::Mouse, platform::kInputNotAcquired,
                  platform::kInputOk, nullptr},
        // The focus can go between the two devices' reads: not an error.
        FaultCase{"MouseInBackground", InputDevice::Mouse, platform::kInputLost,
                  platform::kInputAccessDenied, nullptr}),
    CaseName<FaultCase>);

TEST(InputScancodes, KeysMapToTheirDirectInputCodes) {
    // Keys with a twin on the main block differ from it by 0x80: Return is 0x1C and the keypad's
    // Enter 0x9C. Keys without a code map to 0.
    const std::pair<SDL_Scancode, uint8_t> keys[] = {
        {SDL_SCANCODE_SPACE, 57},       {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_M, 0x32},         {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_RCTRL, 0x9D},     {SDL_SCANCODE_UP, 0xC8},     {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_UNKNOWN, 0},   {SDL_SCANCODE_MUTE, 0},
    };
    for (const auto& [scancode, dik] : keys) {
        EXPECT_EQ(platform::DikFromScancode(scancode), dik) << SDL_GetScancodeName(scancode);
    }
    EXPECT_EQ(platform::DikFromScancode(-1), 0);
    // SDL_NUM_SCANCODES is one past the last scancode, so this and -1 check both ends of the
    // lookup.
    EXPECT_EQ(platform::DikFromScancode(SDL_NUM_SCANCODES), 0);
}

TEST(SystemCursor, OneShowUndoesAnyNumberOfHides) {
    ShowSystemCursor();
    ShowSystemCursor();
    HideSystemCursor();
    // Two shows followed by one hide give -1 and not 1, so repeated shows don't add up.
    EXPECT_EQ(platform::CursorDisplayCount(), -1);
    HideSystemCursor();
    HideSystemCursor();
    ShowSystemCursor();
    EXPECT_EQ(platform::CursorDisplayCount(), 0) << "shown again";
}

} // namespace
