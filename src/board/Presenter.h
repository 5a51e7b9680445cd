// The presenter on the board: his figure, and the speech requests through
// which every part of the game asks him for a line. A request names a kind
// (what is to be said) and up to four arguments; the presenter chooses the
// recorded line and talks while it plays.
//
// The recorded lines and the talking animation are not built yet: a request
// is written to the game log with no line chosen, and the presenter is always
// idle, so nothing waits on him.
#pragma once

#include "GSI/Sprite.h"
#include "core/WObject.h"

#include <array>
#include <cstdint>

// The speech request kinds.
enum SpeechKind : int32_t {
    kSpeechActivityIntro = 0,
    kSpeechActivityHelp = 1,
    kSpeechActivityWon = 2,
    kSpeechActivityLost = 3,
    kSpeechRollPrompt = 4,
    kSpeechMoveSquares = 5,
    kSpeechWrongSquareFirst = 6,
    kSpeechWrongSquareSecond = 7,
    kSpeechSquare = 8,
    kSpeechRail = 9,
    kSpeechLooseChange = 10,
    kSpeechStillToPay = 11,
    kSpeechTooMuch = 12,
    kSpeechPaymentHelp = 13,
    kSpeechThanks = 14,
    kSpeechDoubleFare = 15,
    kSpeechPleasePay = 16,
    kSpeechBuyBooth = 17,
    kSpeechPayFare = 18,
    kSpeechOwnBooth = 19,
    kSpeechChanceCard = 20,
    kSpeechChooseFreeBooths = 21,
    kSpeechChooseOwnedBooths = 22,
    kSpeechConfirmFreeBooth = 23,
    kSpeechConfirmOwnedBooth = 24,
    kSpeechPassedAndPaid = 25,
    kSpeechPassedNoPay = 26,
    kSpeechPassedByFilm = 27,
    kSpeechWalletOwner = 29,
    kSpeechFirstTurnHelp = 30,
    kSpeechTurnHelp = 31,
    kSpeechDestinationHelp = 32,
    kSpeechWrongClickHelp = 33,
    kSpeechTrainHelp = 34,
    kSpeechChanceHelp = 35,
    kSpeechSpecialSquareHelp = 37,
    kSpeechBoothName = 39,
    kSpeechBoothsJoined = 40,
    kSpeechChanceBoothFree = 41,
    kSpeechChanceBoothTaken = 42,
    kSpeechOutOfMoney = 43,
    kSpeechWinner = 44,
    kSpeechPlayAgain = 45,
    kSpeechPlayAgainChoice = 46,
    kSpeechQuitDialog = 47,
    kSpeechQuitChoice = 48,
    kSpeechExitSign = 49,
    kSpeechWelcome = 50,
    kSpeechRideName = 51,
};

// A speech request as it was asked for.
struct SpeechRequest {
    int32_t kind = -1; // -1 before the first request
    std::array<int32_t, 4> arguments{};
};

class CPresenter {
public:
    // Loads the presenter's figure "data/gfx/boardgfx/mainvela.gas", hidden.
    CPresenter();
    ~CPresenter();
    CPresenter(const CPresenter&) = delete;
    CPresenter& operator=(const CPresenter&) = delete;

    // Asks for a line; ignored while one is in progress. Answers the chosen
    // line's index, -1 when none was chosen.
    int32_t Speak(int32_t kind, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0);
    void StopSpeech();
    bool SpeechIdle() const;
    // The last request taken.
    const SpeechRequest& LastRequest() const { return m_lastRequest; }
    // Once per tick.
    void UpdateSpeech();
    bool PresenterShown() const;
    // While idle, shown and still: "HIGHLIGHT" or "DEFAULT".
    void Highlight(bool on);

    GSI_CSprite& Figure() { return *m_figure; }

private:
    WRef<GSI_CSprite> m_figure;
    SpeechRequest m_lastRequest;
};
