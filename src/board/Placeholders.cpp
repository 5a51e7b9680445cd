// Handlers being written; each moves to its own file.
#include "board/BoardGame.h"
#include "core/FatalError.h"

#define PLACEHOLDER(name, state)                                                                   \
    uint32_t BoardGame::name() {                                                                   \
        FatalError("BoardGame: state %u is being written", uint32_t(state));                       \
    }

PLACEHOLDER(PresenterIntro, kPresenterIntro)
PLACEHOLDER(TurnStart, kTurnStart)
PLACEHOLDER(DieThrow, kDieThrow)
PLACEHOLDER(MoveToken, kMoveToken)
PLACEHOLDER(Landed, kLanded)
PLACEHOLDER(BuyBooth, kBuyBooth)
PLACEHOLDER(BoothFadeIn, kBoothFadeIn)
PLACEHOLDER(BoothsJoin, kBoothsJoin)
PLACEHOLDER(ChooseDestination, kChooseDestination)
PLACEHOLDER(ActivityWon, kActivityWon)
PLACEHOLDER(ActivityLost, kActivityLost)
PLACEHOLDER(Show, kShow)
PLACEHOLDER(Train, kTrain)
PLACEHOLDER(RideVideo, kRideVideo)
PLACEHOLDER(PassReward, kPassReward)
PLACEHOLDER(CollectLooseChange, kCollectLooseChange)
PLACEHOLDER(GoToLunch, kGoToLunch)

void BoardGame::UpdateHoverPanel() {}
void BoardGame::ReleaseStoppedEffects() {}
void BoardGame::RefreshBoardSprites() {}
