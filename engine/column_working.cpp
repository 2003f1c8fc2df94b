// SPDX-License-Identifier: GPL-3.0-or-later

#include "column_working.h"

#include "exact_decimal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

namespace cifernok::rules::columns {
namespace {

using exact::powerOf10;

// A whole number's digits, the last place first, on the stack: every wrong
// answer of a summary works its columns many times over, and 64 bits hold
// at most 19 digits.
class Digits
{
public:
    explicit Digits(std::int64_t n)
    {
        for (; n > 0; n /= 10)
            m_digits[m_size++] = static_cast<int>(n % 10);
    }
    std::size_t size() const { return m_size; }
    int operator[](std::size_t place) const { return place < m_size ? m_digits[place] : 0; }

private:
    std::array<int, 19> m_digits{};
    std::size_t m_size = 0;
};

// The partial products of a working, each at its place: fitsWorking's
// factors have at most eight digits, so at most eight rows.
struct Rows
{
    std::array<std::int64_t, 19> values{};
    std::size_t size = 0;

    void add(std::int64_t row) { values[size++] = row; }
    std::span<const std::int64_t> all() const { return {values.data(), size}; }
};

// The partial products of top times bottom, each at its place: a row of
// zeros for a zero digit of bottom, which a child leaves out.
Rows partialProducts(std::int64_t top, std::int64_t bottom)
{
    Rows rows;
    const Digits digits(bottom);
    for (std::size_t j = 0; j < digits.size(); ++j) {
        if (digits[j] != 0)
            rows.add(top * digits[j] * powerOf10(static_cast<int>(j)));
    }
    return rows;
}

// top times one digit with every carry dropped, its last digit product
// written whole or as its units.
std::int64_t rowWithoutCarries(const Digits& top, int digit, bool lastWhole)
{
    std::int64_t row = 0;
    for (std::size_t i = 0; i < top.size(); ++i) {
        const int product = top[i] * digit;
        const bool last = lastWhole && i + 1 == top.size();
        row += (last ? product : product % 10) * powerOf10(static_cast<int>(i));
    }
    return row;
}

// The wrong facts a child puts for a times one digit b: a neighbour in the
// table, or the right fact with one of its two digits wrong.
struct WrongFacts
{
    std::array<int, 24> values{};
    std::size_t size = 0;
};

WrongFacts wrongFacts(int a, int b)
{
    const int fact = a * b;
    WrongFacts facts;
    const auto add = [&](int f) {
        if (f != fact && f <= 81)
            facts.values[facts.size++] = f;
    };
    for (const int neighbour : {(a - 1) * b, (a + 1) * b, a * (b - 1), a * (b + 1)}) {
        if (neighbour >= 0)
            add(neighbour);
    }
    for (int digit = 0; digit <= 9; ++digit) {
        add(fact / 10 * 10 + digit);
        if (fact >= 10 && digit > 0)
            add(digit * 10 + fact % 10);
    }
    return facts;
}

// The columns of rows added with every carry dropped, from the place-wise
// digits of each row.
std::int64_t columnsWithoutCarries(std::span<const std::int64_t> rows, bool topWhole)
{
    int places = 0;
    for (const std::int64_t row : rows)
        places = std::max(places, placesOf(row));
    std::array<int, 19> columns{};
    for (std::int64_t row : rows) {
        for (std::size_t p = 0; row > 0; row /= 10, ++p)
            columns[p] += static_cast<int>(row % 10);
    }
    std::int64_t sum = 0;
    for (int p = 0; p < places; ++p) {
        const int column = columns[static_cast<std::size_t>(p)];
        const bool top = p + 1 == places;
        sum += (top && topWhole ? column : column % 10) * powerOf10(p);
    }
    return sum;
}

} // namespace

int placesOf(std::int64_t n)
{
    int places = 0;
    for (; n > 0; n /= 10)
        ++places;
    return places;
}

int carryInto(std::int64_t a, std::int64_t b, int place)
{
    const Digits da(a);
    const Digits db(b);
    int carry = 0;
    for (int p = 0; p < place; ++p)
        carry = (da[p] + db[p] + carry) / 10;
    return carry;
}

int borrowFrom(std::int64_t a, std::int64_t b, int place)
{
    const Digits da(a);
    const Digits db(b);
    int borrow = 0;
    for (int p = 0; p < place && p < static_cast<int>(da.size()); ++p)
        borrow = da[p] - borrow < db[p] ? 1 : 0;
    return borrow;
}

std::vector<int> carriesOfSum(std::int64_t a, std::int64_t b)
{
    const int places = std::max(placesOf(a), placesOf(b));
    std::vector<int> carries(static_cast<std::size_t>(places) + 1, 0);
    for (int p = 0; p <= places; ++p)
        carries[p] = carryInto(a, b, p);
    return carries;
}

std::vector<int> borrowsOfDifference(std::int64_t a, std::int64_t b)
{
    const int places = placesOf(a);
    std::vector<int> borrows(static_cast<std::size_t>(places) + 1, 0);
    for (int p = 0; p <= places; ++p)
        borrows[p] = borrowFrom(a, b, p);
    return borrows;
}

std::int64_t sumWithoutCarries(std::initializer_list<std::int64_t> rows, bool topWhole)
{
    return columnsWithoutCarries({rows.begin(), rows.size()}, topWhole);
}

std::int64_t differenceWithoutTakingOff(std::int64_t a, std::int64_t b)
{
    const Digits da(a);
    const Digits db(b);
    std::int64_t difference = 0;
    for (std::size_t p = 0; p < da.size(); ++p)
        difference += (da[p] - db[p] + 10) % 10 * powerOf10(static_cast<int>(p));
    return difference;
}

bool fitsWorking(std::int64_t top, std::int64_t bottom)
{
    return top >= 0 && bottom >= 0 && top < powerOf10(8) && bottom < powerOf10(8);
}

bool anyProductCarry(std::int64_t top, std::int64_t bottom,
                     const std::function<bool(const Carry&)>& holds)
{
    const Digits tops(top);
    const Digits bottoms(bottom);
    for (std::size_t j = 0; j < bottoms.size(); ++j) {
        int carry = 0;
        for (std::size_t i = 0; i < tops.size(); ++i) {
            if (carry > 0 && holds({static_cast<int>(i + j), carry}))
                return true;
            carry = (tops[i] * bottoms[j] + carry) / 10;
        }
    }
    const Rows rows = partialProducts(top, bottom);
    if (rows.size < 2)
        return false;
    std::array<int, 19> columns{};
    for (std::int64_t row : rows.all()) {
        for (std::size_t p = 0; row > 0; row /= 10, ++p)
            columns[p] += static_cast<int>(row % 10);
    }
    int carry = 0;
    for (int p = 0; p <= placesOf(top * bottom); ++p) {
        if (carry > 0 && holds({p, carry}))
            return true;
        carry = (carry + (p < 19 ? columns[static_cast<std::size_t>(p)] : 0)) / 10;
    }
    return false;
}

std::vector<Carry> productCarries(std::int64_t top, std::int64_t bottom)
{
    std::vector<Carry> carries;
    anyProductCarry(top, bottom, [&](const Carry& carry) {
        carries.push_back(carry);
        return false;
    });
    return carries;
}

namespace {

Rows partialsInColumns(std::int64_t top, std::int64_t bottom, RowCarries rows)
{
    Rows partials;
    const Digits tops(top);
    const Digits digits(bottom);
    for (std::size_t j = 0; j < digits.size(); ++j) {
        if (digits[j] == 0)
            continue;
        const std::int64_t row =
            rows == RowCarries::Kept
                ? top * digits[j]
                : rowWithoutCarries(tops, digits[j], rows == RowCarries::DroppedLastWhole);
        partials.add(row * powerOf10(static_cast<int>(j)));
    }
    return partials;
}

std::int64_t sumOf(const Rows& partials)
{
    std::int64_t sum = 0;
    for (const std::int64_t row : partials.all())
        sum += row;
    return sum;
}

} // namespace

std::int64_t productInColumns(std::int64_t top, std::int64_t bottom, RowCarries rows,
                              bool sumCarries)
{
    const Rows partials = partialsInColumns(top, bottom, rows);
    return sumCarries ? sumOf(partials) : columnsWithoutCarries(partials.all(), true);
}

ColumnSums productSumsInColumns(std::int64_t top, std::int64_t bottom, RowCarries rows)
{
    const Rows partials = partialsInColumns(top, bottom, rows);
    return {sumOf(partials), columnsWithoutCarries(partials.all(), true)};
}

bool isOneFactOff(std::int64_t top, std::int64_t bottom, std::int64_t gap)
{
    const Digits tops(top);
    const Digits bottoms(bottom);
    for (std::size_t j = 0; j < bottoms.size(); ++j) {
        // A zero of the multiplier gives no row, so no fact.
        for (std::size_t i = 0; i < tops.size() && bottoms[j] != 0; ++i) {
            const int fact = tops[i] * bottoms[j];
            const std::int64_t place = powerOf10(static_cast<int>(i + j));
            const WrongFacts wrong = wrongFacts(tops[i], bottoms[j]);
            for (std::size_t k = 0; k < wrong.size; ++k) {
                if ((wrong.values[k] - fact) * place == gap)
                    return true;
            }
        }
    }
    return false;
}

} // namespace cifernok::rules::columns
