// The board's presentation as the front end calls it, until the board's own
// view takes its place.
#pragma once

#include <cstdint>

class BoardModel;
struct Player;

class BoardView {
public:
    void Load(BoardModel& model);
    void ShowTokens(BoardModel& model);
    void PlaceToken(Player& player);
    void ShowOwnedBooth(const BoardModel& model, int32_t square);
};
