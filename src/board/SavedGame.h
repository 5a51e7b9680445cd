// The saved game as the front end asks for it. No game is saved yet: there
// is never a saved game to offer, clearing has nothing to clear, and loading
// finds nothing to load.
#pragma once

class BoardGame;

// Always false today.
bool SavedGameExists();
void ClearSavedGame();
// Rebuilds the model (players, booths, pot, deck and die) from the saved
// game; false, changing nothing, when there is none, which is always today.
bool LoadSavedGame(BoardGame& game);
