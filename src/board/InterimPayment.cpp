// Interim, until the wallet unit is merged: a payment takes the money at
// once (once nothing is animating, as the real one waits), and the money
// counters draw nothing.
#include "board/BoardGame.h"
#include "board/BoardLog.h"
#include "board/InterimSeams.h"

#include <algorithm>

namespace {

Player* s_payee = nullptr;
int32_t s_amount = 0;

} // namespace

uint32_t BoardGame::BeginPayment(Player* payee, int32_t amount, uint32_t pending) {
    SetPending(pending);
    s_payee = payee;
    s_amount = amount;
    return kPayment;
}

uint32_t BoardGame::Payment() {
    if (!m_presenter.SpeechIdle() || BoardAnimating()) {
        return kPayment;
    }
    Player& payer = m_model.CurrentPlayer();
    const int32_t paid = std::min(s_amount, std::max(payer.money, 0));
    BoardModel::TakeMoney(payer, s_amount);
    if (s_payee != nullptr) {
        BoardModel::AddMoney(*s_payee, paid);
    }
    LogPayment(payer, s_payee, s_amount, paid);
    return TakePending();
}

void LoadMoneyCounters(Player&) {}
void UpdateMoneyCounters(BoardModel&) {}
void RenderMoneyCounters(const Player&) {}
