// The names of the input devices' failure codes, which a fatal input error
// shows as its whole message.
#pragma once

#include "platform/Input.h"

const char* InputErrorName(platform::InputResult result);
