// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

// The working of a column sum, difference and product, digit by digit as it
// stands on paper, on whole numbers of a last place: where its carries and
// borrows are, and what it gives when a child leaves them all out. The rules
// of error_rules.h read a mistake off it.
namespace cifernok::rules::columns {

// How many places a whole number has: none for zero.
int placesOf(std::int64_t n);

// The carry that comes into each place of a + b, the last place first: one
// place more than the longer number has.
std::vector<int> carriesOfSum(std::int64_t a, std::int64_t b);
// 1 at each place of a - b (a >= b) that the place on its right borrowed
// from, the last place first.
std::vector<int> borrowsOfDifference(std::int64_t a, std::int64_t b);
// The carry into one place of a + b, and 1 where the place below it in a - b
// (a >= b) borrowed from it: one entry of the two above, worked out with
// nothing to allocate, as every wrong answer asks for one.
int carryInto(std::int64_t a, std::int64_t b, int place);
int borrowFrom(std::int64_t a, std::int64_t b, int place);

// The numbers added column by column, each column's sum written down with its
// carry dropped; the top column written whole (13, not 3) or not.
std::int64_t sumWithoutCarries(std::initializer_list<std::int64_t> rows, bool topWhole);
// a - b (a >= b) with every borrow made but none taken off the place lent
// from: each column written as its digit minus the other, plus ten if need be.
std::int64_t differenceWithoutTakingOff(std::int64_t a, std::int64_t b);

// A carry of a product's working where it lands in the product: within a
// partial product, or in their sum.
struct Carry
{
    int place = 0; // 0 for the product's last place
    int value = 0; // 1 to 8 within a partial product, any in the sum
};

// Both factors below 10^8, so that the working cannot overflow; the carries
// of top times bottom, bottom's digits each giving a partial product.
bool fitsWorking(std::int64_t top, std::int64_t bottom);
std::vector<Carry> productCarries(std::int64_t top, std::int64_t bottom);
// Whether any of those carries holds, asked of each in turn until one does.
bool anyProductCarry(std::int64_t top, std::int64_t bottom,
                     const std::function<bool(const Carry&)>& holds);
// How a partial product's carries are written.
enum class RowCarries
{
    Kept,
    DroppedLastWhole,  // none added, the last digit product written whole (24)
    DroppedEverywhere, // none added, and of the last digit product its units (4)
};

// The product worked in columns, each partial product with its carries or
// without, and the partial products summed with their carries or with none.
std::int64_t productInColumns(std::int64_t top, std::int64_t bottom, RowCarries rows,
                              bool sumCarries);
// Both of its sums from one working of the partial products: what a
// reading that compares an answer with either asks for.
struct ColumnSums
{
    std::int64_t withCarries = 0;
    std::int64_t withoutCarries = 0;
};
ColumnSums productSumsInColumns(std::int64_t top, std::int64_t bottom, RowCarries rows);
// The product off by `gap` where one table fact of its working is wrong by
// one of its digits or is the fact next to it in the table (8 * 7 = 54 or 48).
bool isOneFactOff(std::int64_t top, std::int64_t bottom, std::int64_t gap);

} // namespace cifernok::rules::columns
