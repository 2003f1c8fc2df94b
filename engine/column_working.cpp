// SPDX-License-Identifier: GPL-3.0-or-later

#include "column_working.h"

#include "exact_decimal.h"

#include <algorithm>
#include <cstdlib>

namespace cifernok::rules::columns {
namespace {

using exact::powerOf10;

std::vector<int> digitsOf(std::int64_t n)
{
    std::vector<int> digits;
    for (; n > 0; n /= 10)
        digits.push_back(static_cast<int>(n % 10));
    return digits;
}

int digitAt(std::int64_t n, int place)
{
    return static_cast<int>(n / powerOf10(place) % 10);
}

int placesOf(std::int64_t n)
{
    return static_cast<int>(digitsOf(n).size());
}

// The partial products of top times bottom, each at its place: a row of
// zeros for a zero digit of bottom, which a child leaves out.
std::vector<std::int64_t> partialProducts(std::int64_t top, std::int64_t bottom)
{
    std::vector<std::int64_t> rows;
    const std::vector<int> digits = digitsOf(bottom);
    for (std::size_t j = 0; j < digits.size(); ++j) {
        if (digits[j] != 0)
            rows.push_back(top * digits[j] * powerOf10(static_cast<int>(j)));
    }
    return rows;
}

// top times one digit with every carry dropped, its last digit product
// written whole or as its units.
std::int64_t rowWithoutCarries(std::int64_t top, int digit, bool lastWhole)
{
    const std::vector<int> digits = digitsOf(top);
    std::int64_t row = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int product = digits[i] * digit;
        const bool last = lastWhole && i + 1 == digits.size();
        row += (last ? product : product % 10) * powerOf10(static_cast<int>(i));
    }
    return row;
}

// The wrong facts a child puts for a times one digit b: a neighbour in the
// table, or the right fact with one of its two digits wrong.
std::vector<int> wrongFacts(int a, int b)
{
    const int fact = a * b;
    std::vector<int> facts;
    for (const int neighbour : {(a - 1) * b, (a + 1) * b, a * (b - 1), a * (b + 1)}) {
        if (neighbour >= 0 && neighbour <= 81)
            facts.push_back(neighbour);
    }
    for (int digit = 0; digit <= 9; ++digit) {
        facts.push_back(fact / 10 * 10 + digit);
        if (fact >= 10 && digit > 0)
            facts.push_back(digit * 10 + fact % 10);
    }
    std::erase_if(facts, [fact](int f) { return f == fact || f > 81; });
    return facts;
}

} // namespace

std::vector<int> carriesOfSum(std::int64_t a, std::int64_t b)
{
    const int places = std::max(placesOf(a), placesOf(b));
    std::vector<int> carries(static_cast<std::size_t>(places) + 1, 0);
    for (int p = 0; p < places; ++p)
        carries[p + 1] = (digitAt(a, p) + digitAt(b, p) + carries[p]) / 10;
    return carries;
}

std::vector<int> borrowsOfDifference(std::int64_t a, std::int64_t b)
{
    const int places = placesOf(a);
    std::vector<int> borrows(static_cast<std::size_t>(places) + 1, 0);
    for (int p = 0; p < places; ++p)
        borrows[p + 1] = digitAt(a, p) - borrows[p] < digitAt(b, p) ? 1 : 0;
    return borrows;
}

std::int64_t sumWithoutCarries(const std::vector<std::int64_t>& rows, bool topWhole)
{
    int places = 0;
    for (const std::int64_t row : rows)
        places = std::max(places, placesOf(row));
    std::int64_t sum = 0;
    for (int p = 0; p < places; ++p) {
        int column = 0;
        for (const std::int64_t row : rows)
            column += digitAt(row, p);
        const bool top = p + 1 == places;
        sum += (top && topWhole ? column : column % 10) * powerOf10(p);
    }
    return sum;
}

std::int64_t differenceWithoutTakingOff(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    for (int p = 0; p < placesOf(a); ++p)
        difference += (digitAt(a, p) - digitAt(b, p) + 10) % 10 * powerOf10(p);
    return difference;
}

bool fitsWorking(std::int64_t top, std::int64_t bottom)
{
    return top >= 0 && bottom >= 0 && top < powerOf10(8) && bottom < powerOf10(8);
}

std::vector<Carry> productCarries(std::int64_t top, std::int64_t bottom)
{
    std::vector<Carry> carries;
    const std::vector<int> tops = digitsOf(top);
    const std::vector<int> bottoms = digitsOf(bottom);
    for (std::size_t j = 0; j < bottoms.size(); ++j) {
        int carry = 0;
        for (std::size_t i = 0; i < tops.size(); ++i) {
            if (carry > 0)
                carries.push_back({static_cast<int>(i + j), carry});
            carry = (tops[i] * bottoms[j] + carry) / 10;
        }
    }
    const std::vector<std::int64_t> rows = partialProducts(top, bottom);
    if (rows.size() < 2)
        return carries;
    int carry = 0;
    for (int p = 0; p <= placesOf(top * bottom); ++p) {
        if (carry > 0)
            carries.push_back({p, carry});
        int column = carry;
        for (const std::int64_t row : rows)
            column += digitAt(row, p);
        carry = column / 10;
    }
    return carries;
}

std::int64_t productInColumns(std::int64_t top, std::int64_t bottom, RowCarries rows,
                              bool sumCarries)
{
    std::vector<std::int64_t> partials;
    const std::vector<int> digits = digitsOf(bottom);
    for (std::size_t j = 0; j < digits.size(); ++j) {
        if (digits[j] == 0)
            continue;
        const std::int64_t row =
            rows == RowCarries::Kept
                ? top * digits[j]
                : rowWithoutCarries(top, digits[j], rows == RowCarries::DroppedLastWhole);
        partials.push_back(row * powerOf10(static_cast<int>(j)));
    }
    if (!sumCarries)
        return sumWithoutCarries(partials, true);
    std::int64_t sum = 0;
    for (const std::int64_t row : partials)
        sum += row;
    return sum;
}

bool isOneFactOff(std::int64_t top, std::int64_t bottom, std::int64_t gap)
{
    const std::vector<int> tops = digitsOf(top);
    const std::vector<int> bottoms = digitsOf(bottom);
    for (std::size_t j = 0; j < bottoms.size(); ++j) {
        // A zero of the multiplier gives no row, so no fact.
        for (std::size_t i = 0; i < tops.size() && bottoms[j] != 0; ++i) {
            const int fact = tops[i] * bottoms[j];
            const std::int64_t place = powerOf10(static_cast<int>(i + j));
            for (const int wrong : wrongFacts(tops[i], bottoms[j])) {
                if ((wrong - fact) * place == gap)
                    return true;
            }
        }
    }
    return false;
}

} // namespace cifernok::rules::columns
