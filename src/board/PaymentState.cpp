// State 22: the current player pays out of the wallet that opens over the
// board, then the game goes on in the pending state.
#include "board/BoardGame.h"
#include "board/BoardLog.h"

namespace {

// The fare of a booth whose pair belongs to another player.
bool IsDoubledFare(const BoardModel& model, const Player& payer) {
    const BoothOwnership* ownership = model.m_squares[size_t(payer.square)].ownership.get();
    return ownership != nullptr && ownership->owner != &payer && ownership->pairOwned == 1;
}

} // namespace

uint32_t BoardGame::BeginPayment(Player* payee, int32_t amount, uint32_t pending) {
    SetPending(pending);
    m_model.CurrentPlayer().wallet->StartPayment(m_mouse, m_presenter, payee, amount);
    return kPayment;
}

uint32_t BoardGame::Payment() {
    Player& payer = m_model.CurrentPlayer();
    Wallet& wallet = *payer.wallet;
    int32_t& step = m_step[kPayment];
    switch (step) {
    case kPaymentOpen:
        if (m_presenter.SpeechIdle() && !BoardAnimating()) {
            m_doubledFare = IsDoubledFare(m_model, payer);
            wallet.LoadWallet();
            wallet.Open();
            step = kPaymentOpening;
        }
        break;
    case kPaymentOpening:
        if (!wallet.Opening()) {
            wallet.ShowNotes();
            ShowSquareInfo(payer.square);
            step = m_doubledFare ? kPaymentDoubleFare : kPaymentPaying;
        }
        break;
    case kPaymentDoubleFare:
        if (m_presenter.SpeechIdle()) {
            m_presenter.Speak(kSpeechDoubleFare, payer.IsHuman(), wallet.AmountDue());
            step = kPaymentPaying;
        }
        break;
    case kPaymentPaying:
        if (wallet.PayStep()) {
            if (payer.money > 0) {
                step = kClosingStep;
            } else {
                m_presenter.Speak(kSpeechOutOfMoney, payer.IsHuman(), m_model.m_humanCount,
                                  payer.colour);
                step = kPaymentOutOfMoney;
            }
        }
        break;
    case kPaymentOutOfMoney:
        if (m_presenter.SpeechIdle()) {
            step = kClosingStep;
        }
        break;
    case kClosingStep:
        if (m_paymentPotSum != 0) {
            m_model.m_pot.Push(m_paymentPotSum);
            m_paymentPotSum = 0;
        }
        HideSquareInfo();
        LogPayment(payer, wallet.Payee(), wallet.AmountDue(),
                   wallet.AmountDue() - wallet.AmountLeft());
        // Loading the board's map back clears the click state as well.
        wallet.EndPayment();
        return Leave(TakePending());
    }
    return kPayment;
}
