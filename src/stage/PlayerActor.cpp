/*
 * Making an actor here fetches the click-map control from the stage host, remembers it for the
 * whole class and loads the actor's file into it, so a host must be set first.
 */
#include "stage/PlayerActor.h"

#include "input/MouseControl.h"
#include "platform/Trace.h"
#include "stage/StageHost.h"

namespace {

CMouseControl* s_controller = nullptr;

} // namespace

PlayerActor::PlayerActor(std::string_view file) : BaseActor(file) {
    Trace("Constructing PlayerActor with file %s", Name()->c_str());
    s_controller = &StageHost().ClickMapControl();
    s_controller->LoadMap(Name()->c_str());
}

PlayerActor::~PlayerActor() {
    Trace("Destructing PlayerActor %s", Name()->c_str());
}

CMouseControl* PlayerActor::ClickMapController() {
    return s_controller;
}
