// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/stage.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace cifernok::test {

// A number worked out in whole units of its last place, apart from the
// engine's own arithmetic, so that a test's right answer owes nothing to the
// code it checks.
struct Fixed
{
    std::int64_t units = 0;
    int scale = 0;

    bool operator==(const Fixed&) const = default;
};

inline std::int64_t tenTo(int k)
{
    std::int64_t p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

inline Fixed lowest(Fixed x)
{
    while (x.scale > 0 && x.units % 10 == 0) {
        x.units /= 10;
        --x.scale;
    }
    return x;
}

inline Fixed atScale(Fixed x, int scale)
{
    return {x.units * tenTo(scale - x.scale), scale};
}

// Digits with at most one point and nothing else, a blank before them
// allowed: a plain-form operand or a typed answer; nothing for any other text.
inline std::optional<Fixed> fixedOf(const QString& text)
{
    const QString digits = text.startsWith(u' ') ? text.sliced(1) : text;
    Fixed x;
    bool point = false;
    int count = 0;
    for (const QChar c : digits) {
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            x.units = x.units * 10 + (c.unicode() - u'0');
            x.scale += point ? 1 : 0;
            ++count;
        } else {
            return std::nullopt;
        }
    }
    return count > 0 && count <= 17 ? std::optional(lowest(x)) : std::nullopt;
}

// a : b, nothing for a quotient that does not end within twelve decimals.
inline std::optional<Fixed> quotientOf(Fixed a, Fixed b)
{
    const std::int64_t n = a.units * tenTo(b.scale);
    const std::int64_t m = b.units * tenTo(a.scale);
    Fixed q{n / m, 0};
    for (std::int64_t r = n % m; r != 0; r %= m) {
        if (q.scale == 12)
            return std::nullopt;
        r *= 10;
        q = {q.units * 10 + r / m, q.scale + 1};
    }
    return lowest(q);
}

// The exact result; nothing for a quotient that does not end.
inline std::optional<Fixed> exactResult(Operation operation, Fixed a, Fixed b)
{
    const int scale = std::max(a.scale, b.scale);
    switch (operation) {
    case Operation::Addition:
        return lowest({atScale(a, scale).units + atScale(b, scale).units, scale});
    case Operation::Subtraction:
        return lowest({atScale(a, scale).units - atScale(b, scale).units, scale});
    case Operation::Multiplication:
        return lowest({a.units * b.units, a.scale + b.scale});
    case Operation::Division:
        return quotientOf(a, b);
    }
    return std::nullopt;
}

} // namespace cifernok::test
