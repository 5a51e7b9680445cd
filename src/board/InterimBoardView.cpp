/*
 * Gives the front end's board calls bodies that do nothing.
 */
#include "board/InterimBoardView.h"

void BoardView::Load(BoardModel&) {}
void BoardView::ShowTokens(BoardModel&) {}
void BoardView::PlaceToken(Player&) {}
void BoardView::ShowOwnedBooth(const BoardModel&, int32_t) {}
