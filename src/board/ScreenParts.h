// What the front end's screens and dialogs share: their sprites, and their
// two buttons, areas 1 and 2 of the click map, under one highlight sprite
// whose step 0 lies over the first button and step 1 over the second.
#pragma once

#include "GSI/Sprite.h"
#include "board/SpeechLine.h"
#include "core/WObject.h"

#include <string_view>

// Every frame loaded, at (320, 240) on the first step of its first
// sequence, hidden.
WRef<GSI_CSprite> LoadScreenSprite(std::string_view path);

struct DialogHover {
    int button = 0;        // under the mouse, 0 for none
    bool changed = false;  // not the button of the last tick
    bool wasShown = false; // the highlight showed before this tick
};

// The highlight follows the mouse; names tracks the button for its line.
DialogHover HoverDialogButtons(int area, GSI_CSprite& highlight, CHoverName& names);
