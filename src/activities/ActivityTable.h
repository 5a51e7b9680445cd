// The activities that are built, by type: the one place where an activity
// is added to the game, filled into the board's factory at start-up.
#pragma once

// Gives the board's factory a maker for every built activity.
void InstallActivities();
