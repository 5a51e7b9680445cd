/*
 * Routes a question either to the installed hook or to SDL's message box. A hook's answer is
 * returned as it is; otherwise each button's id is its index in the record, so SDL's result needs
 * no translation.
 */
#include "platform/ChoiceBox.h"

#include "platform/HookSlot.h"

#include <utility>
#include <vector>

#include <SDL.h>

namespace platform {

namespace {

HookSlot<ChoiceBoxHook> s_hook;

} // namespace

ChoiceBoxHook SetChoiceBoxHook(ChoiceBoxHook hook) {
    return s_hook.Swap(std::move(hook));
}

int ShowChoiceBox(const ChoiceBoxRecord& box) {
    if (const ChoiceBoxHook hook = s_hook.Current()) {
        return hook(box);
    }
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        const Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        // The text pointer borrows from box, which outlives the modal call.
        buttons.push_back({flags, int(i), box.buttons[i].c_str()});
    }
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION,
                                  nullptr,
                                  box.caption.c_str(),
                                  box.text.c_str(),
                                  int(buttons.size()),
                                  buttons.data(),
                                  nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        return -1;
    }
    return pressed;
}

} // namespace platform
