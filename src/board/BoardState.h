// The states of the board game's one state machine, in the order of its
// handler table.
#pragma once

#include <cstdint>

enum BoardState : uint32_t {
    kNewGame = 0,
    kLogos = 1,
    kNewOrSaved = 2,
    kIntro = 3,
    kSelection = 4,
    kShowBoard = 5,
    kPresenterIntro = 6,
    kTurnStart = 7,
    kDieThrow = 8,
    kChancePresenter = 9,
    kChanceCard = 10,
    kMoveToken = 11,
    kLanded = 12,
    kBuyBooth = 13,
    kTakeBooth = 14,
    kBoothFadeIn = 15,
    kBoothsJoin = 16,
    kChooseDestination = 17,
    kActivity = 18,
    kActivityWon = 19,
    kActivityLost = 20,
    kSpareWait = 21,
    kPayment = 22,
    kShow = 23,
    kTrain = 24,
    kSparePending = 25,
    kChooseBooth = 26,
    kConfirmBooth = 27,
    kReplaceBooth = 28,
    kGameEnd = 29,
    kOutro = 30,
    kRideVideo = 31,
    kChanceDrive = 32,
    kPassReward = 33,
    kPlayAgain = 34,
    kRestart = 35,
    kCollectLooseChange = 36,
    kGoToLunch = 37,
    kQuitDialog = 38,
    kCredits = 39,
};

inline constexpr uint32_t kBoardStateCount = 40;
// The pending state's "none".
inline constexpr uint32_t kNoPendingState = 255;
// A handler's closing sub-state.
inline constexpr int32_t kClosingStep = 1000;

// The payment's sub-states (state 22).
enum PaymentStep : int32_t {
    kPaymentOpen = 0,
    kPaymentPaying = 1,
    kPaymentOpening = 3,
    kPaymentDoubleFare = 4,
    kPaymentOutOfMoney = 100,
};
