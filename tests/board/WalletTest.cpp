// The wallet: which notes a person may hand over, one note in the air at a
// time, the reminders, the hover highlight and the flying notes' sequences.
#include "board/Wallet.h"

#include "BoardFixture.h"

#include <string>

namespace {

bool Shows(const GSI_CSprite& sprite, std::string_view sequence) {
    const auto index = sprite.Animation()->FindSequence(sequence);
    return index && *index == sprite.Sequence();
}

TEST(WalletData, EveryPayerAimsAtTheOtherColoursInOrderThenTheBank) {
    const struct {
        int32_t payer;
        int32_t payee; // -1 the bank
        int32_t direction;
        const char* sequence; // for a 3
    } cases[] = {
        {kRed, kYellow, 0, "R3Y"},   {kRed, kBlue, 1, "R3B"},     {kRed, kGreen, 2, "R3G"},
        {kRed, -1, 3, "R3P"},        {kYellow, kRed, 0, "Y3R"},   {kYellow, kBlue, 1, "Y3B"},
        {kYellow, kGreen, 2, "Y3G"}, {kYellow, -1, 3, "Y3P"},     {kBlue, kRed, 0, "B3R"},
        {kBlue, kYellow, 1, "B3Y"},  {kBlue, kGreen, 2, "B3G"},   {kBlue, -1, 3, "B3P"},
        {kGreen, kRed, 0, "G3R"},    {kGreen, kYellow, 1, "G3Y"}, {kGreen, kBlue, 2, "G3B"},
        {kGreen, -1, 3, "G3P"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlyDirection(c.payer, c.payee), c.direction) << c.sequence;
        EXPECT_EQ(FlySequence(c.payer, 3, c.direction), c.sequence);
    }
    EXPECT_EQ(FlySequence(kGreen, 5, 3), "G5P");
}

TEST(WalletData, OnlyThePayersOwnNoteAreasCount) {
    const struct {
        int32_t payer;
        int area;
        int32_t note;
    } cases[] = {{kRed, 1, 1},    {kRed, 5, 5},   {kRed, 6, 0},    {kYellow, 6, 1},
                 {kYellow, 3, 0}, {kBlue, 15, 5}, {kGreen, 16, 1}, {kGreen, 20, 5},
                 {kGreen, 21, 0}, {kRed, 0, 0},   {kRed, 35, 0},   {kBlue, 10, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(NoteOfArea(c.payer, c.area), c.note) << c.payer << " area " << c.area;
    }
}

// Red pays yellow out of an open wallet; the test drives the wallet tick by
// tick and clicks its notes.
class WalletTest : public test::RedAgainstTheComputer {
protected:
    void Open(Player& payer, Player* payee, int32_t amount) {
        m_payer = &payer;
        Wallet& wallet = *payer.wallet;
        wallet.StartPayment(m_game->m_mouse, m_game->m_presenter, payee, amount);
        wallet.LoadWallet();
        wallet.Open();
        for (int i = 0; i < 100 && wallet.Opening(); ++i) {
            Tick([] {});
        }
        ASSERT_FALSE(wallet.Opening());
        wallet.ShowNotes();
    }

    Wallet& Paying() { return *m_payer->wallet; }

    // Pays once, checking that never more than one note is in the air.
    bool Pay() {
        const bool over = Paying().PayStep();
        int flying = 0;
        for (int32_t value = 1; value <= kNoteCount; ++value) {
            flying += Paying().FlyingNote(value)->m_visible ? 1 : 0;
        }
        EXPECT_LE(flying, 1);
        return over;
    }

    // One tick of paying; answers whether the payment is over.
    bool Step() {
        bool over = false;
        Tick([&] { over = Pay(); });
        return over;
    }

    // Clicks the payer's note; answers whether the payment ended meanwhile.
    bool Click(int32_t value) {
        bool over = false;
        BoardFixture::Click(kNoteCount * m_payer->colour + value, [&] { over = Pay() || over; });
        return over;
    }

    // Steps until no note is in the air; answers whether the payment is over.
    bool Land() {
        for (int i = 0; i < 200; ++i) {
            if (Step()) {
                return true;
            }
            if (!Paying().NoteInAir()) {
                return false;
            }
        }
        ADD_FAILURE() << "a note never arrived";
        return false;
    }

    int32_t LastKind() const { return m_game->m_presenter.LastRequest().kind; }

    Player* m_payer = nullptr;
};

TEST_F(WalletTest, APersonOwingThreeCannotHandOverAFiveAndPaysWithTwoThenOne) {
    m_person->money = 10;
    Open(*m_person, m_computer, 3);
    EXPECT_EQ(m_game->m_mouse.MapName(), "data/gfx/hotspot/hsnotes.png");
    EXPECT_EQ(Paying().OpenWalletSprite()->Step(), 3);

    EXPECT_FALSE(Click(5));
    EXPECT_EQ(LastKind(), kSpeechTooMuch);
    EXPECT_FALSE(Paying().NoteInAir());
    EXPECT_FALSE(Land());
    EXPECT_EQ(m_person->money, 10);
    EXPECT_EQ(Paying().AmountLeft(), 3);

    EXPECT_FALSE(Click(2));
    EXPECT_TRUE(Paying().FlyingNote(2)->m_visible);
    EXPECT_TRUE(Shows(*Paying().FlyingNote(2), "R2Y"));
    EXPECT_FALSE(Land());
    EXPECT_EQ(m_person->money, 8);
    EXPECT_EQ(m_computer->money, kStartingMoney + 2);
    EXPECT_EQ(Paying().AmountLeft(), 1);
    EXPECT_EQ(Paying().OpenWalletSprite()->Step(), 1);

    const bool over = Click(1) || Land();
    EXPECT_TRUE(over);
    EXPECT_EQ(m_person->money, 7);
    EXPECT_EQ(m_computer->money, kStartingMoney + 3);
    EXPECT_EQ(Paying().AmountLeft(), 0);
    EXPECT_EQ(LastKind(), kSpeechThanks);

    Paying().EndPayment();
    EXPECT_EQ(Paying().Note(1), nullptr);
    EXPECT_EQ(Paying().FlyingNote(5), nullptr);
    EXPECT_FALSE(Paying().Paying());
    EXPECT_EQ(m_game->m_mouse.MapName(), "data/gfx/hotspot/hsboard.png");
}

TEST_F(WalletTest, APersonWithTwoOwingThreeEndsAtZero) {
    m_person->money = 2;
    Open(*m_person, m_computer, 3);
    EXPECT_FALSE(Click(3)); // more than the purse holds: nothing at all
    EXPECT_FALSE(Paying().NoteInAir());
    EXPECT_NE(LastKind(), kSpeechTooMuch);
    EXPECT_FALSE(Click(1));
    EXPECT_FALSE(Land());
    EXPECT_EQ(m_person->money, 1);
    const bool over = Click(1) || Land();
    EXPECT_TRUE(over);
    EXPECT_EQ(m_person->money, 0);
    EXPECT_EQ(m_computer->money, kStartingMoney + 2);
    EXPECT_EQ(Paying().AmountLeft(), 1);
    EXPECT_EQ(Paying().OpenWalletSprite()->Step(), 0);
    EXPECT_NE(LastKind(), kSpeechThanks);
}

TEST_F(WalletTest, ASecondNoteWaitsUntilTheFirstHasArrived) {
    m_person->money = 10;
    Open(*m_person, nullptr, 5);
    EXPECT_FALSE(Click(2));
    ASSERT_TRUE(Paying().NoteInAir());
    EXPECT_FALSE(Click(1)); // Step checks that only one note flies
    EXPECT_FALSE(Paying().FlyingNote(1)->m_visible);
    EXPECT_FALSE(Land());
    EXPECT_EQ(m_person->money, 8);
    EXPECT_EQ(Paying().AmountLeft(), 3);
    EXPECT_TRUE(Shows(*Paying().FlyingNote(2), "R2P"));
}

TEST_F(WalletTest, APersonIsRemindedAfterTenSecondsThenEveryTwenty) {
    m_person->money = 10;
    const uint32_t loaded = timeGetTime();
    Open(*m_person, m_computer, 4);
    // Steps until the presenter is asked for something other than a marker
    // line; answers the time of the request.
    const auto nextRequest = [&] {
        m_game->m_presenter.Speak(kSpeechRollPrompt);
        for (int i = 0; i < 1000 && LastKind() == kSpeechRollPrompt; ++i) {
            Step();
        }
        return timeGetTime() - kTickMs; // the request came in the last tick
    };
    const auto expectAfter = [](uint32_t from, uint32_t at, uint32_t ms) {
        EXPECT_GE(at - from, ms);
        EXPECT_LE(at - from, ms + kTickMs);
    };
    uint32_t at = nextRequest();
    expectAfter(loaded, at, 10000);
    EXPECT_EQ(LastKind(), kSpeechPleasePay);
    EXPECT_EQ(m_game->m_presenter.LastRequest().arguments[0], 4);
    const uint32_t first = at;
    at = nextRequest();
    expectAfter(first, at, 20000);
    EXPECT_EQ(LastKind(), kSpeechPleasePay);

    // A note sent puts the next reminder ten seconds off; part of the sum
    // is paid, so it says what is still due.
    MoveMouse(CentreOf(1).first, CentreOf(1).second);
    PressButton(true);
    Step();
    Step();
    PressButton(false);
    const uint32_t sent = timeGetTime();
    Step();
    ASSERT_TRUE(Paying().NoteInAir());
    at = nextRequest();
    expectAfter(sent, at, 10000);
    EXPECT_EQ(LastKind(), kSpeechStillToPay);
    EXPECT_EQ(m_game->m_presenter.LastRequest().arguments[0], 3);
}

TEST_F(WalletTest, AHoveredNoteIsHighlightedForOneTick) {
    m_person->money = 10;
    Open(*m_person, m_computer, 4);
    const auto [x, y] = CentreOf(3);
    MoveMouse(x, y);
    Step();
    EXPECT_EQ(Paying().Note(3)->Step(), 1);
    EXPECT_EQ(Paying().Note(2)->Step(), 0);
    // Another colour's notes are not the payer's.
    const auto [yx, yy] = CentreOf(kNoteCount * kYellow + 3);
    MoveMouse(yx, yy);
    Step();
    EXPECT_EQ(Paying().Note(3)->Step(), 0);
}

TEST_F(WalletTest, EveryFlyingNoteHasItsSequenceForEveryTarget) {
    for (int32_t payer = 0; payer < kColourCount; ++payer) {
        for (int32_t value = 1; value <= kNoteCount; ++value) {
            std::string path = "data/gfx/boardgfx/w_?_n_fly.gas";
            path[20] = kColours[size_t(payer)].letter;
            path[22] = char('0' + value);
            GSI_CSprite note(path, 0);
            for (int32_t direction = 0; direction < 4; ++direction) {
                EXPECT_TRUE(note.SetSequence(FlySequence(payer, value, direction))) << path;
            }
        }
    }
}

} // namespace
