// The presenter on the board: his figure, and the speech requests through
// which every part of the game asks him for a line. A request names a kind
// (what is to be said) and up to four arguments; the presenter chooses the
// recorded line and runs his talking animation while it plays.
#pragma once

#include "GSI/Sprite.h"
#include "board/SpeechRules.h"
#include "board/Subtitles.h"
#include "core/WObject.h"
#include "sound/SoundRef.h"

#include <cstdint>
#include <string>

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
    kSpeechBoothCardHelp = 38,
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

// The talking states.
enum TalkingState : int32_t {
    kTalkIdle = 0,
    kTalkStart = 1,
    kTalkSpeaking = 2,
    kTalkClosing = 3,
    kTalkDone = 4,
};

class CPresenter {
public:
    // Loads the presenter's figure "data/gfx/boardgfx/mainvela.gas", hidden.
    CPresenter();
    ~CPresenter();
    CPresenter(const CPresenter&) = delete;
    CPresenter& operator=(const CPresenter&) = delete;

    // Asks for a line; dropped (not queued) while one is in progress. Answers
    // the chosen variant's index, -1 when no line was chosen. Kind 3 takes
    // the roller coaster's photo result as d.
    int32_t Speak(int32_t kind, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0);
    // Releases the line; "DEFAULT" at frame 0; idle.
    void StopSpeech();
    bool SpeechIdle() const { return m_talking == kTalkIdle; }
    int32_t TalkingState() const { return m_talking; }
    // The last request taken and the last name chosen ("" when none).
    const SpeechRequest& LastRequest() const { return m_lastRequest; }
    const std::string& LastLine() const { return m_lastLine; }
    // The line being spoken, "" while none is.
    std::string_view SpokenLine() const;
    // Once per tick: starts, animates, ends and cuts the line.
    void UpdateSpeech();
    bool PresenterShown() const;
    // While idle, shown and still: "HIGHLIGHT" or "DEFAULT".
    void Highlight(bool on);

    GSI_CSprite& Figure() { return *m_figure; }
    // With subtitles on, the text of the line being spoken.
    void RenderSubtitles();
    CSubtitles& Subtitles() { return m_subtitles; }

private:
    void Show(std::string_view sequence);

    WRef<GSI_CSprite> m_figure;
    SpeechRequest m_lastRequest;
    std::string m_lastLine;
    CSoundRef m_line;
    int32_t m_talking = kTalkIdle;
    bool m_skippable = false;
    CSubtitles m_subtitles;
};
