// The driver dialog as a short series of questions: which driver, then (for
// the first driver only) whether to run in a window, then exclusive mode.
#include "GSI/dd/DisplayDevice.h"
#include "GSI/dd/DisplayState.h"
#include "platform/ChoiceBox.h"
#include "platform/Trace.h"

namespace {

constexpr const char* kCaption = "Choose a DirectDraw Device";

// Yes or No; closing the box answers No.
bool AskYesNo(const char* text, bool yesFirst) {
    std::vector<std::string> buttons =
        yesFirst ? std::vector<std::string>{"Yes", "No"} : std::vector<std::string>{"No", "Yes"};
    const int pressed = platform::ShowChoiceBox({kCaption, text, buttons});
    return pressed >= 0 && buttons[size_t(pressed)] == "Yes";
}

} // namespace

void GSI_DDChooseDriver() {
    GSI_CDisplayState& display = g_GSIDisplay;
    platform::ChoiceBoxRecord box{kCaption, "Display driver:", {}};
    for (const GSI_DDDriver& driver : display.drivers) {
        box.buttons.push_back(driver.description);
    }
    box.buttons.push_back("Cancel");
    const int pressed = platform::ShowChoiceBox(box);
    if (pressed < 0 || size_t(pressed) >= display.drivers.size()) {
        return;
    }
    const size_t selection = size_t(pressed);
    bool window = false;
    if (selection == 0) {
        window = AskYesNo("Run in a Window?", false);
    } else {
        Trace("Cannot check box now!");
    }
    const bool exclusive = AskYesNo("Exclusive Mode?", true);
    display.chosenDriver = selection;
    display.fullScreen = !window;
    display.exclusive = exclusive;
}
