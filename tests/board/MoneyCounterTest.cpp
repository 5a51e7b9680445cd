// The money counter: which digits show for a sum, and where the panel and
// the digit sprites stand in the two language groups.
#include "board/MoneyCounter.h"

#include "BoardFixture.h"
#include "core/LanguageIndex.h"

namespace {

// A short name so the table rows line up.
constexpr int32_t H = kHiddenDigit;

struct CounterCase {
    int32_t money;
    // From left to right. Sums are set against the left, so unused places are at the end: 40 is 4,
    // 0 and hidden.
    std::array<int32_t, 3> digits;
};

// Covers one to three digits, zeros inside and at the end, and a negative sum, which shows as a
// single 0.
constexpr CounterCase kCounterCases[] = {
    {123, {1, 2, 3}}, {40, {4, 0, H}},  {7, {7, H, H}},  {0, {0, H, H}},
    {-4, {0, H, H}},  {100, {1, 0, 0}}, {10, {1, 0, H}}, {205, {2, 0, 5}},
};

TEST(MoneyCounterDigits, NoLeadingZerosAndZeroForNothing) {
    for (const CounterCase& c : kCounterCases) {
        EXPECT_EQ(CounterDigits(c.money), c.digits) << c.money;
    }
}

class MoneyCounter : public test::BoardFixture {
protected:
    // The language is a global that outlives the test, so it is put back even when an assertion
    // has failed.
    void TearDown() override {
        g_LanguageIndex = 0;
        BoardFixture::TearDown();
    }
};

TEST_F(MoneyCounter, TheDigitSpritesShowTheMoneyRightOfThePanel) {
    Player& blue = m_game->m_model.AddPlayer(kBlue, false);
    LoadMoneyCounters(blue);
    for (const CounterCase& c : kCounterCases) {
        blue.money = c.money;
        // Changing the money alone does not touch the sprites; this call carries it over.
        UpdateMoneyCounters(m_game->m_model);
        for (size_t k = 0; k < 3; ++k) {
            const GSI_CSprite& digit = *blue.digits[k];
            EXPECT_EQ(digit.m_visible, c.digits[k] != H) << c.money << " digit " << k;
            if (c.digits[k] != H) {
                // Digit d is drawn by step d + 1, so a 7 is step 8. A hidden digit's step is of no
                // interest and goes unchecked.
                EXPECT_EQ(digit.Step(), c.digits[k] + 1) << c.money << " digit " << k;
            }
        }
    }
}

TEST_F(MoneyCounter, ThePanelIsDrawnInEnglishAndTheCounterMovesLeftByLanguage) {
    const struct {
        int32_t language;
        int32_t panelX;
        bool panelShown;
    } cases[] = {{0, 304, true}, {1, 304, true}, {2, 300, false}, {8, 300, false}};
    for (const auto& c : cases) {
        // Set before the counters are loaded, since loading decides the position and whether the
        // panel shows. Each round adds a new green player to the same model.
        g_LanguageIndex = c.language;
        Player& green = m_game->m_model.AddPlayer(kGreen, false);
        LoadMoneyCounters(green);
        EXPECT_EQ(green.numberPanel->m_xPos, c.panelX) << c.language;
        EXPECT_EQ(green.numberPanel->m_yPos, 240);
        EXPECT_EQ(green.numberPanel->Step(), 0);
        EXPECT_EQ(green.numberPanel->m_visible, c.panelShown) << c.language;
        for (size_t k = 0; k < 3; ++k) {
            // The digits stand 11 pixels apart: 315, 326 and 337 beside a panel at 304, or 311,
            // 322 and 333 at 300.
            EXPECT_EQ(green.digits[k]->m_xPos, c.panelX + 11 * int32_t(k + 1));
            EXPECT_EQ(green.digits[k]->m_yPos, 240);
        }
        // Digits and panel share one animation, so the panel's is searched for the green digits'
        // sequence.
        const auto sequence = green.numberPanel->Animation()->FindSequence("GRENUM");
        ASSERT_TRUE(sequence.has_value());
        EXPECT_EQ(green.digits[0]->Sequence(), *sequence);
        EXPECT_EQ(green.digits[0]->Step(), 3 + 1); // 31
        EXPECT_EQ(green.digits[1]->Step(), 1 + 1);
    }
}

} // namespace
