// SPDX-License-Identifier: GPL-3.0-or-later

#include "exercise_sheet.h"

#include "number_text.h"
#include "platform/clock.h"
#include "platform/random_generator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace cifernok {
namespace {

// 0 to 399999 thousandths: 0 to 399.999.
std::int64_t smallDrawThousandths(RandomSource& random)
{
    return static_cast<std::int64_t>(
        std::floor(static_cast<double>(random.nextFraction()) * 400000.0));
}

// 0 up to below 1600000000 ten-thousandths: below 160000, at most four decimals.
std::int64_t largeDrawTenThousandths(RandomSource& random)
{
    return static_cast<std::int64_t>(
        std::floor(static_cast<double>(random.nextFraction()) * 1600000000.0));
}

// A whole number divided once gives the double nearest to the decimal, with no error built up from
// steps of 0.001.
double smallDraw(RandomSource& random)
{
    return static_cast<double>(smallDrawThousandths(random)) / 1000.0;
}

// Expects a number that is not negative; 0 counts as one digit.
int decimalDigits(std::int64_t n)
{
    int digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

} // namespace

// Decides in whole numbers, since a double cannot tell whether a decimal ends. For 8.16 : 4, n is
// 81600 and m is 40000, and the lowest terms are 51/25. Two fives mean two decimals, so the length
// is 1 + 1 + 1 + 2 = 5.
bool quotientFitsAnswer(std::int64_t dividendTenThousandths, std::int64_t divisorThousandths)
{
    Q_ASSERT(dividendTenThousandths >= 0 && divisorThousandths > 0);
    if (dividendTenThousandths == 0)
        return true; // " 0"
    // (n / 10^4) / (m / 10^3) = n / (10 m). In lowest terms the fraction ends
    // exactly when its denominator has no prime factor but 2 and 5, and then
    // it has as many decimals as the larger of the two powers.
    const std::int64_t n = dividendTenThousandths;
    const std::int64_t m = 10 * divisorThousandths;
    std::int64_t denominator = m / std::gcd(n, m);
    // The count of trailing zero bits is the power of two in the denominator, which is positive
    // here, so the shift below removes exactly those factors.
    const int twos = std::countr_zero(static_cast<std::uint64_t>(denominator));
    denominator >>= twos;
    int fives = 0;
    for (; denominator % 5 == 0; denominator /= 5)
        ++fives;
    // A factor such as 3 or 7 is left over, so the decimals would repeat without end.
    if (denominator != 1)
        return false;
    const int decimals = std::max(twos, fives);
    const std::int64_t whole = n / m;
    // The blank, the whole part (none below 1, as plainForm writes it), and
    // the point with the decimals.
    const int length =
        1 + (whole > 0 ? decimalDigits(whole) : 0) + (decimals > 0 ? 1 + decimals : 0);
    return length <= kAnswerLength;
}

Operands drawOperands(Stage stage, const Clock& clock, RandomSource& random)
{
    random.reseed(static_cast<float>(clock.secondsSinceMidnight()));
    Operands row;
    switch (stage) {
    case Stage::Subtraction:
        row.first = smallDraw(random);
        // Only the second number is drawn again, so the difference is never negative. Equal
        // numbers are allowed and give 0.
        do {
            row.second = smallDraw(random);
        } while (row.second > row.first);
        break;
    case Stage::Division: {
        std::int64_t dividend = 0;
        std::int64_t divisor = 0;
        // Both numbers are drawn anew when the quotient does not fit. The inner loop turns a zero
        // divisor away first, as quotientFitsAnswer requires a positive one.
        do {
            dividend = largeDrawTenThousandths(random);
            do {
                divisor = smallDrawThousandths(random);
            } while (divisor == 0);
        } while (!quotientFitsAnswer(dividend, divisor));
        // Turned into doubles only once accepted, so the check above works on the exact draws.
        row.first = static_cast<double>(dividend) / 10000.0;
        row.second = static_cast<double>(divisor) / 1000.0;
        break;
    }
    case Stage::Addition:
    case Stage::Multiplication:
    case Stage::AllSolved:
        row.first = smallDraw(random);
        row.second = smallDraw(random);
        break;
    }
    return row;
}

Operation layOutSheet(Stage stage, ExerciseSheet& sheet, const Clock& clock, RandomSource& random)
{
    const Operation operation = operationOf(stage);
    const QString sign = signText(operation);
    for (SheetRow& row : sheet.rows) {
        const Operands operands = drawOperands(stage, clock, random);
        row.first = displayForm(operands.first);
        row.second = displayForm(operands.second);
        // On the addition stage only the operands are rewritten; the sign, the equals sign and the
        // answer stay as the caller left them.
        if (stage != Stage::Addition) {
            row.sign = sign;
            row.equals = QStringLiteral("=");
            row.answer.clear();
            row.answerVisible = true;
        }
    }
    // The flag is only ever set here, so clearing it is left to whoever acts on it.
    if (stage != Stage::Addition)
        sheet.focusFirstAnswer = true;
    return operation;
}

} // namespace cifernok
