// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/column_working.h"

#include <gtest/gtest.h>
#include <vector>

namespace cifernok::rules::columns {
namespace {

// 289.56 + 134.78 as whole hundredths, worked on paper: every column but the
// top one carries.
TEST(ColumnWorking, SumCarriesWhereItsColumnsOverflow)
{
    EXPECT_EQ(carriesOfSum(28956, 13478), (std::vector<int>{0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(carriesOfSum(12345, 21432), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

// 352.41 - 187.56: each of the lower four places borrows from its left
// neighbour; 6.02 - 1.35 borrows across the zero.
TEST(ColumnWorking, DifferenceBorrowsWhereTheTopDigitIsSmaller)
{
    EXPECT_EQ(borrowsOfDifference(35241, 18756), (std::vector<int>{0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(borrowsOfDifference(602, 135), (std::vector<int>{0, 1, 1, 0}));
}

TEST(ColumnWorking, ColumnsWithoutTheirCarries)
{
    EXPECT_EQ(sumWithoutCarries({28956, 13478}, true), 31324);
    // The top column 7 + 4 written whole, or as its last digit.
    EXPECT_EQ(sumWithoutCarries({7896, 4538}, true), 11324);
    EXPECT_EQ(sumWithoutCarries({7896, 4538}, false), 1324);
    EXPECT_EQ(differenceWithoutTakingOff(35241, 18756), 27595);
}

// 487 * 36: 487 * 6 = 2922 and 487 * 3 = 1461 with their carries; without,
// 2482 and 1241, the last digit products 24 and 12 written whole, or 482
// and 241 written a digit a column.
TEST(ColumnWorking, ProductInColumns)
{
    EXPECT_EQ(productInColumns(487, 36, RowCarries::Kept, true), 17532);
    EXPECT_EQ(productInColumns(487, 36, RowCarries::DroppedLastWhole, true), 14892);
    EXPECT_EQ(productInColumns(487, 36, RowCarries::DroppedEverywhere, true), 2892);
    // 2922 + 14610 with no carry in the sum: 16532.
    EXPECT_EQ(productInColumns(487, 36, RowCarries::Kept, false), 16532);
    // A zero of the multiplier gives no row.
    EXPECT_EQ(productInColumns(2143, 105, RowCarries::Kept, true), 225015);
}

// 487 * 6: 7 * 6 = 42 carries 4 into the tens, 8 * 6 + 4 = 52 carries 5
// into the hundreds; one row, so no sum to carry in.
TEST(ColumnWorking, ProductCarriesLandWhereTheyAreAdded)
{
    const std::vector<Carry> carries = productCarries(487, 6);
    ASSERT_EQ(carries.size(), 2u);
    EXPECT_EQ(carries[0].place, 1);
    EXPECT_EQ(carries[0].value, 4);
    EXPECT_EQ(carries[1].place, 2);
    EXPECT_EQ(carries[1].value, 5);
    // 125 * 15: rows 625 and 1250 add up with no carry of their own.
    for (const Carry& carry : productCarries(125, 15))
        EXPECT_LT(carry.place, 3) << carry.place;
}

// 368 * 7 with 6 * 7 = 48 is 60 too much, with 8 * 7 = 53 three too little;
// no one fact of it is 5 off.
TEST(ColumnWorking, OneFactOff)
{
    EXPECT_TRUE(isOneFactOff(368, 7, 60));
    EXPECT_TRUE(isOneFactOff(368, 7, -3));
    EXPECT_FALSE(isOneFactOff(368, 7, 5));
    EXPECT_FALSE(isOneFactOff(368, 7, 1000000));
}

} // namespace
} // namespace cifernok::rules::columns
