// The board model: booth pairs and fares, money that never goes below 0, the
// loose-change pot, the die ring across a save, the broke test and Reset.
#include "board/BoardModel.h"

#include "core/Random.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Each test starts with red, a person, at index 0 and yellow, a computer, at index 1. Both are
// added without setting any money, so a test that depends on an amount sets it itself.
struct TwoPlayers : ::testing::Test {
    BoardModel model;
    Player* red = nullptr;
    Player* yellow = nullptr;

    void SetUp() override {
        red = &model.AddPlayer(kRed, false);
        yellow = &model.AddPlayer(kYellow, true);
    }

    // The square must have been bought first: an unsold square has a null ownership, and this
    // dereferences it unchecked.
    const BoothOwnership& On(int square) { return *model.m_squares[size_t(square)].ownership; }
};

TEST(BoardData, PairsAreNeighboursOfOnePriceAndActivityRidesLeadToTheirTypes) {
    for (const SquareInfo& square : kSquares) {
        if (square.booth < 0) {
            // A square without a booth has partner -1, which must not reach the lookup below,
            // where size_t(-1) would index far outside the table.
            EXPECT_EQ(square.partner, -1);
            continue;
        }
        const SquareInfo& partner = kSquares[size_t(square.partner)];
        // The loop variable is a reference, so subtracting the table's start gives the square's
        // index. A copy would break this.
        EXPECT_EQ(partner.partner, &square - kSquares.data());
        EXPECT_EQ(partner.group, square.group);
        EXPECT_EQ(partner.amount, square.amount);
        // partner.partner was just shown to be this square's own index, so this compares two
        // indices: 2 and 3 differ by 1.
        EXPECT_EQ(std::abs(square.partner - partner.partner), 1);
        EXPECT_EQ(kRides[size_t(square.booth)].square, &square - kSquares.data());
        EXPECT_EQ(square.kind == SquareKind::ACTIVITY_RIDE,
                  kRides[size_t(square.booth)].activity >= 0);
    }
    // The same link followed the other way, from the ride through its square and booth back to the
    // type.
    for (const ActivityRide& ride : kActivityRides) {
        EXPECT_EQ(kRides[size_t(kSquares[size_t(ride.square)].booth)].activity, ride.type);
    }
}

TEST_F(TwoPlayers, TheSecondBoothOfAPairDoublesBothFares) {
    model.Buy(2, *red);
    EXPECT_EQ(On(2).fare, 1);
    EXPECT_EQ(On(2).pairOwned, 0);
    model.Buy(3, *red);
    // The second purchase also rewrites the first booth's record: square 2 goes from fare 1 to 2
    // though only 3 was bought.
    for (int square : {2, 3}) {
        EXPECT_EQ(On(square).fare, 2);
        EXPECT_EQ(On(square).pairOwned, 1);
    }
}

TEST_F(TwoPlayers, APairSplitBetweenOwnersStaysAtSingleFare) {
    model.Buy(30, *red);
    model.Buy(31, *yellow);
    EXPECT_EQ(On(30).fare, 5);
    EXPECT_EQ(On(31).fare, 5);
    EXPECT_EQ(model.OwnerOf(31), yellow);
}

TEST_F(TwoPlayers, ABoothTakenFromAJoinedPairStartsSingleAndThePartnerKeepsItsRecord) {
    model.Buy(6, *red);
    model.Buy(7, *red);
    // Buying an owned booth replaces its record. Square 7 starts again at the single fare 2, while
    // square 6 keeps the joined fare 4.
    model.Buy(7, *yellow);
    EXPECT_EQ(On(7).owner, yellow);
    EXPECT_EQ(On(7).fare, 2);
    EXPECT_EQ(On(7).pairOwned, 0);
    EXPECT_EQ(On(6).fare, 4);
    EXPECT_EQ(On(6).pairOwned, 1);
}

TEST_F(TwoPlayers, MoneyNeverGoesBelowZero) {
    red->money = 2;
    BoardModel::TakeMoney(*red, 3);
    EXPECT_EQ(red->money, 0);
    BoardModel::AddMoney(*red, 4);
    BoardModel::TakeMoney(*red, 1);
    // 0 + 4 - 1 gives 3. Had the shortfall of 1 been kept as a debt, this would be 2.
    EXPECT_EQ(red->money, 3);
}

TEST(LooseChangePot, KeepsItsTotalAndRefusesAPushWhenFull) {
    LooseChangePot pot;
    EXPECT_EQ(pot.Pop(), 0);
    ASSERT_TRUE(pot.Push(2));
    ASSERT_TRUE(pot.Push(3));
    EXPECT_EQ(pot.Total(), 5);
    EXPECT_EQ(pot.At(0), 2);
    EXPECT_EQ(pot.Pop(), 3);
    EXPECT_EQ(pot.Total(), 2);
    pot.Clear();
    for (int i = 0; i < LooseChangePot::kCapacity; ++i) {
        ASSERT_TRUE(pot.Push(2));
    }
    EXPECT_FALSE(pot.Push(3));
    EXPECT_EQ(pot.Count(), LooseChangePot::kCapacity);
    // The refused 3 leaves both the count and the total as they were.
    EXPECT_EQ(pot.Total(), 2 * LooseChangePot::kCapacity);
}

TEST(DieRing, ARestoredRingGoesOnWithTheSameValues) {
    SeedRandom(1234.0);
    DieRing ring;
    ring.Fill();
    for (int i = 0; i < 300; ++i) {
        ring.Roll();
    }
    // The copy is taken in mid-use, after 300 rolls, and before the 20 rolls it has to repeat.
    const DieRing saved = ring;
    std::vector<int32_t> played;
    for (int i = 0; i < 20; ++i) {
        played.push_back(ring.Roll());
    }
    // A restored game draws other random values in between; the ring does not care.
    SeedRandom(99.0);
    DieRing restored = saved;
    for (int32_t value : played) {
        const int32_t rolled = restored.Roll();
        EXPECT_EQ(rolled, value);
        EXPECT_GE(rolled, 1);
        EXPECT_LE(rolled, 6);
    }
}

TEST_F(TwoPlayers, TheBrokeTestRecordsTheFirstRichestOnce) {
    EXPECT_FALSE(model.IsBroke());
    red->money = 9;
    yellow->money = 9;
    Player& blue = model.AddPlayer(kBlue, false);
    blue.money = 0;
    EXPECT_TRUE(model.IsBroke());
    // Red and yellow tie at 9, and the lower index wins.
    EXPECT_EQ(model.RichestPlayer(), 0);
    // Blue still has 0, but the test answers true just once, so a caller cannot ask again to learn
    // whether the game is decided.
    EXPECT_FALSE(model.IsBroke());
}

TEST_F(TwoPlayers, ResetPutsEveryBoothBackOnSaleAtItsPrice) {
    model.Buy(22, *red);
    model.Buy(23, *red);
    model.m_pot.Push(3);
    model.RollDie();
    // Reset leaves no players, so the red and yellow pointers are not used after this.
    model.Reset();
    EXPECT_EQ(model.PlayerCount(), 0);
    EXPECT_EQ(model.m_currentPlayer, 3);
    EXPECT_EQ(model.m_dieValue, 1);
    EXPECT_EQ(model.m_pot.Total(), 0);
    for (const Square& square : model.m_squares) {
        EXPECT_EQ(square.ownership, nullptr);
        EXPECT_EQ(square.amount, kSquares[size_t(square.index)].amount);
    }
}

} // namespace
