// State 22 driven through the board's update: the computer's payments, the
// out-of-money end, the doubled fare's line, the pot's share and the pending
// state afterwards.
#include "BoardFixture.h"
#include "board/Wallet.h"

#include <vector>

namespace {

class PaymentState : public test::RedAgainstTheComputer {
protected:
    void Begin(Player& payer, Player* payee, int32_t amount) {
        m_game->m_model.m_currentPlayer = payer.index;
        m_game->m_state = m_game->BeginPayment(payee, amount, kTurnStart);
        ASSERT_EQ(m_game->m_state, uint32_t{kPayment});
    }

    // Ticks until the payment is over; answers the times at which each note
    // set off, with its value.
    std::vector<std::pair<uint32_t, int32_t>> PayToTheEnd() {
        std::vector<std::pair<uint32_t, int32_t>> sent;
        bool inAir = false;
        for (int i = 0; i < 2000 && m_game->m_state == kPayment; ++i) {
            Tick([&] { m_game->Update(); });
            const Wallet& wallet = *m_game->m_model.CurrentPlayer().wallet;
            int flying = 0;
            for (int32_t value = 1; wallet.Paying() && value <= kNoteCount; ++value) {
                if (wallet.FlyingNote(value) != nullptr && wallet.FlyingNote(value)->m_visible) {
                    ++flying;
                    if (!inAir) {
                        sent.emplace_back(timeGetTime(), value);
                    }
                }
            }
            EXPECT_LE(flying, 1);
            inAir = flying > 0;
        }
        EXPECT_EQ(m_game->m_state, uint32_t{kTurnStart});
        return sent;
    }

    const SpeechRequest& LastRequest() const { return m_game->m_presenter.LastRequest(); }

    // The payer ended at 0 and the presenter says so, for a person or not.
    void ExpectOutOfMoney(const Player& payer) {
        EXPECT_EQ(payer.money, 0);
        EXPECT_EQ(LastRequest().kind, kSpeechOutOfMoney);
        EXPECT_EQ(LastRequest().arguments,
                  (std::array<int32_t, 4>{payer.IsHuman() ? 1 : 0, 1, payer.colour, 0}));
    }
};

// The computer sends what is due, a 5 at most, every two seconds, never
// looking at its purse; the receiver gets every note in full.
TEST_F(PaymentState, AComputerPaysNoteByNoteTwoSecondsApart) {
    const struct {
        int32_t owed;
        int32_t money;
        std::vector<int32_t> notes;
    } cases[] = {{10, 31, {5, 5}}, {7, 31, {5, 2}}, {3, 2, {3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owed);
        m_computer->money = c.money;
        m_person->money = kStartingMoney;
        m_game->m_presenter.Speak(kSpeechRollPrompt); // a marker
        Begin(*m_computer, m_person, c.owed);
        const auto sent = PayToTheEnd();
        ASSERT_EQ(sent.size(), c.notes.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].second, c.notes[i]);
            if (i > 0) {
                EXPECT_GE(sent[i].first - sent[i - 1].first, 2000u);
            }
        }
        EXPECT_EQ(m_person->money, kStartingMoney + c.owed);
        if (c.money > c.owed) {
            EXPECT_EQ(m_computer->money, c.money - c.owed);
            EXPECT_EQ(LastRequest().kind, kSpeechRollPrompt); // no thanks for the computer
        } else {
            ExpectOutOfMoney(*m_computer);
        }
        // The wallet is closed and the board's map is back.
        EXPECT_FALSE(m_computer->wallet->Paying());
        EXPECT_EQ(m_computer->wallet->Note(1), nullptr);
        EXPECT_EQ(m_game->m_mouse.MapName(), "data/gfx/hotspot/hsboard.png");
        EXPECT_EQ(m_game->m_pendingState[0], kNoPendingState);
        EXPECT_EQ(m_game->m_step[kPayment], 0);
    }
}

TEST_F(PaymentState, APersonWithTwoOwingThreePaysOneAndOneAndIsOutOfMoney) {
    m_person->money = 2;
    Begin(*m_person, m_computer, 3);
    const auto update = [&] { m_game->Update(); };
    for (int i = 0; i < 100 && m_game->m_step[kPayment] != 1; ++i) {
        Tick(update);
    }
    ASSERT_EQ(m_game->m_step[kPayment], 1);
    for (int note = 0; note < 2; ++note) {
        Click(1, update);
        for (int i = 0; i < 100 && m_person->wallet->NoteInAir(); ++i) {
            Tick(update);
        }
    }
    PayToTheEnd();
    EXPECT_EQ(m_computer->money, kStartingMoney + 2);
    ExpectOutOfMoney(*m_person);
}

TEST_F(PaymentState, APersonWithNothingLeftEndsAtOnceWithTheOutOfMoneyLine) {
    m_person->money = 0;
    Begin(*m_person, nullptr, 3);
    EXPECT_TRUE(PayToTheEnd().empty());
    ExpectOutOfMoney(*m_person);
}

TEST_F(PaymentState, ADoubledFareIsAnnouncedBeforeTheNotes) {
    m_game->m_model.Buy(30, *m_person);
    m_game->m_model.Buy(31, *m_person);
    m_computer->square = 31;
    Begin(*m_computer, m_person, m_game->m_model.m_squares[31].ownership->fare);
    PayToTheEnd();
    EXPECT_EQ(LastRequest().kind, kSpeechDoubleFare);
    EXPECT_EQ(LastRequest().arguments, (std::array<int32_t, 4>{0, 10, 0, 0}));
    EXPECT_EQ(m_person->money, kStartingMoney + 10);
}

TEST_F(PaymentState, APaymentCarryingAPotSumPushesItWhenItEnds) {
    m_game->m_paymentPotSum = 3;
    Begin(*m_computer, nullptr, 3);
    m_game->Update();
    EXPECT_EQ(m_game->m_model.m_pot.Total(), 0); // not before the payment ends
    PayToTheEnd();
    EXPECT_EQ(m_game->m_model.m_pot.Total(), 3);
    EXPECT_EQ(m_game->m_model.m_pot.Count(), 1);
    EXPECT_EQ(m_game->m_paymentPotSum, 0);
    EXPECT_EQ(m_computer->money, kStartingMoney - 3);
}

} // namespace
