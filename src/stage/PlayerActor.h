// PlayerActor: the actor of a screen's click map. Making one makes its file
// the current map of the one click-map control; the map stays loaded when
// the actor goes (a stage loads the board's map back when it ends).
#pragma once

#include "stage/BaseActor.h"

class CMouseControl;

class PlayerActor : public BaseActor {
public:
    explicit PlayerActor(std::string_view file);
    ~PlayerActor() override;

    // The control the last PlayerActor loaded its map into; none before any.
    static CMouseControl* ClickMapController();
};
