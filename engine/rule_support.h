// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error_rules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What every rule of error_rules.h builds its candidates with: exact numbers
// from units, the digits of a number as a wrong answer compares them.
namespace cifernok::rules::support {

// units / 10^scale with the trailing zeros of its units dropped; nothing for
// a negative scale that does not fit.
std::optional<Exact> exact(std::int64_t units, int scale);
std::optional<std::int64_t> times(std::int64_t x, std::int64_t y);
// The digits written one after another: "whole" then "part" as decimals.
std::optional<Exact> joined(std::int64_t whole, std::string_view part);
// The candidate is the child's answer, exactly.
bool gives(const Row& row, const std::optional<Exact>& candidate);

// Equal once both are rounded to the 15 significant digits every number of
// the report is written with.
bool same(double x, double y);
// a - b as the check takes it, to the thousandth.
double difference(double a, double b);

int decimals(const Number& n);
bool isNonNegative(const Number& n);
// The place of the first significant digit: 0 for the units, -1 for the
// tenths; nothing for zero.
std::optional<int> leadingPlace(const Decimal& d);
// The number as a child writes it: a zero before the point below 1, no
// point for a whole number; read in place, as every wrong answer is.
class Written
{
public:
    explicit Written(const Decimal& d)
        : m_d(d)
        , m_lead(d.whole.empty() ? 1 : d.whole.size())
    {
    }
    std::size_t size() const
    {
        return m_lead + (m_d.fraction.empty() ? 0 : 1 + m_d.fraction.size());
    }
    char operator[](std::size_t i) const
    {
        if (i < m_lead)
            return m_d.whole.empty() ? '0' : m_d.whole[i];
        return i == m_lead ? '.' : m_d.fraction[i - m_lead - 1];
    }
    // The characters from `from` on are those of other from otherFrom on.
    bool endsAs(std::size_t from, const Written& other, std::size_t otherFrom) const;

private:
    const Decimal& m_d;
    std::size_t m_lead = 0;
};
int digitSum(const Decimal& d);
int nonZeroDigits(const Decimal& d);
// The units of the number at a larger scale; nothing when they overflow.
std::optional<std::int64_t> unitsAt(const Exact& n, int scale);
// Both operands' units at the scale of the one with more decimals.
struct Columns
{
    std::int64_t first = 0;
    std::int64_t second = 0;
    int scale = 0;
};
std::optional<Columns> columnsOf(const Row& row);

// A number's digits from its first significant one to its last, read across
// the point where they stand, as every wrong answer compares them.
class SignificantDigits
{
public:
    explicit SignificantDigits(const Decimal& d);
    std::size_t size() const { return m_end - m_begin; }
    char operator[](std::size_t i) const { return at(m_begin + i); }
    bool operator==(const SignificantDigits& other) const;

private:
    char at(std::size_t i) const
    {
        return i < m_d.whole.size() ? m_d.whole[i] : m_d.fraction[i - m_d.whole.size()];
    }

    const Decimal& m_d;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

} // namespace cifernok::rules::support
