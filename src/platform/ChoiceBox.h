// A modal question answered with one of several buttons, for the few choices
// a person makes before the display is up (the driver dialog). Tests answer
// it through a hook so nothing blocks.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ChoiceBoxRecord {
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;
};

// The index of the button pressed, or -1 when the box was closed without
// one or cannot be shown. The first button is the default.
int ShowChoiceBox(const ChoiceBoxRecord& box);

// While a hook is set it answers instead of the user. Returns the previous one.
using ChoiceBoxHook = std::function<int(const ChoiceBoxRecord&)>;
ChoiceBoxHook SetChoiceBoxHook(ChoiceBoxHook hook);

} // namespace platform
