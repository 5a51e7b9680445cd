/*
 * Maps the board's state to a speech request through a table of small rules. HelpRequest finds the
 * row for the current state and runs its rule, which reads the turn's details from the game at
 * that moment and changes nothing. A state without a row, or a rule with nothing to offer, gives
 * the empty request.
 */
#include "board/PresenterHelp.h"

#include "board/BoardGame.h"

#include <algorithm>

namespace {

using HelpRule = SpeechRequest (*)(const BoardGame&);

int32_t PersonPlays(const BoardGame& game) {
    return game.m_model.CurrentPlayer().IsHuman() ? 1 : 0;
}

int32_t Colour(const BoardGame& game) {
    return game.m_model.CurrentPlayer().colour;
}

// Whether the current player's square carries a booth record.
int32_t OnOwnedBooth(const BoardGame& game) {
    const int32_t square = game.m_model.CurrentPlayer().square;
    // The square indexes the board directly, so the current player must already stand on a valid
    // one.
    return game.m_model.m_squares[size_t(square)].ownership ? 1 : 0;
}

SpeechRequest None() {
    return {};
}

// The rules capture nothing, which lets them convert to plain function pointers and sit in a
// constant table.
struct HelpLine {
    uint32_t state;
    HelpRule rule;
};

// Help of the states that have one; the activity's own help comes from its stage.
const std::array<HelpLine, 11> kHelpLines{{
    {kTurnStart,
     [](const BoardGame& game) {
         // The first-turn line depends on how many people play, the later one on whose turn it is.
         return game.m_firstTurnHelp
                    ? SpeechRequest{kSpeechFirstTurnHelp, {game.m_model.m_humanCount}}
                    : SpeechRequest{kSpeechTurnHelp, {Colour(game), PersonPlays(game)}};
     }},
    {kChancePresenter,
     [](const BoardGame& game) {
         return SpeechRequest{kSpeechChanceHelp, {game.m_lastCard}};
     }},
    {kChanceCard,
     [](const BoardGame& game) {
         return SpeechRequest{kSpeechChanceHelp, {game.m_lastCard}};
     }},
    {kChooseDestination,
     [](const BoardGame& game) {
         // One wrong click is enough to replace the general destination help.
         return game.m_wrongClicks > 0
                    ? SpeechRequest{kSpeechWrongClickHelp, {}}
                    : SpeechRequest{kSpeechDestinationHelp, {Colour(game), PersonPlays(game)}};
     }},
    {kPayment,
     [](const BoardGame& game) {
         // Only the paying step of the payment has help; its other steps give the empty request.
         return game.m_step[kPayment] == kPaymentPaying ? SpeechRequest{kSpeechPaymentHelp, {}}
                                                        : None();
     }},
    {kShow,
     [](const BoardGame& game) {
         return SpeechRequest{kSpeechSpecialSquareHelp, {game.m_model.CurrentPlayer().square}};
     }},
    {kTrain,
     [](const BoardGame& game) {
         return SpeechRequest{kSpeechTrainHelp, {PersonPlays(game)}};
     }},
    {kChooseBooth,
     [](const BoardGame& game) {
         // The same 0 or 1 fills both arguments: a square with a booth record asks with 1 and 1,
         // one without with 0 and 0.
         const int32_t owned = OnOwnedBooth(game);
         return SpeechRequest{kSpeechBoothCardHelp, {owned, owned}};
     }},
    {kConfirmBooth,
     [](const BoardGame&) {
         // While confirming, the first argument is 0 whatever the square's record says.
         return SpeechRequest{kSpeechBoothCardHelp, {0}};
     }},
    {kPlayAgain,
     [](const BoardGame&) {
         return SpeechRequest{kSpeechPlayAgain, {}};
     }},
    {kQuitDialog,
     [](const BoardGame&) {
         return SpeechRequest{kSpeechQuitDialog, {}};
     }},
}};

} // namespace

SpeechRequest HelpRequest(const BoardGame& game) {
    const auto found =
        std::find_if(kHelpLines.begin(), kHelpLines.end(),
                     [&](const HelpLine& line) { return line.state == game.m_state; });
    return found != kHelpLines.end() ? found->rule(game) : None();
}
