// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_kind.h"

#include "number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace cifernok {
namespace {

const std::array<ErrorKindInfo, kErrorKindCount> kKinds{{
    {ErrorKind::NoAnswer, u"нет ответа",
     u"Пример пропущен: пусть ребёнок решает все примеры по порядку и не оставляет пустых строк."},
    {ErrorKind::NotANumber, u"не число",
     u"Ответ записан не числом: в ответе пишут только цифры и одну запятую, без букв и "
     u"других знаков."},
    {ErrorKind::MisplacedPoint, u"запятая не на месте",
     u"Цифры верны, запятая не там: повторите, сколько знаков после запятой должно быть в "
     u"ответе."},
    {ErrorKind::MisalignedColumns, u"разряды не выровнены по запятой",
     u"Записывайте числа в столбик запятая под запятой, недостающие разряды дополняйте нулями."},
    {ErrorKind::MixedOperation, u"перепутано действие",
     u"Перед решением пусть ребёнок называет вслух действие по знаку примера."},
    {ErrorKind::CutOrRounded, u"не дописан или округлён",
     u"Ответ не дописан: его записывают целиком, со всеми знаками после запятой, без "
     u"округления."},
    {ErrorKind::CarryError, u"ошибка при переносе",
     u"Потерян или лишний перенос: решайте в столбик и надписывайте перенесённую единицу над "
     u"разрядом."},
    {ErrorKind::OneDigit, u"ошибка в одной цифре",
     u"Ошибка в одной цифре: повторите таблицы сложения и умножения и проверяйте ответ "
     u"обратным действием."},
    {ErrorKind::Other, u"другая ошибка", u"Разберите этот пример вместе с ребёнком шаг за шагом."},
}};

// A number text split into its digits around the point, with no leading zero
// before it and no trailing zero after it; an exponent is worked into where
// the point stands.
struct Decimal
{
    bool negative = false;
    std::string whole;    // digits before the point
    std::string fraction; // digits after it
};

// A text as the rules compare it: its digits and what readNumber reads it as.
struct Reading
{
    Decimal digits;
    double value = 0.0;
};

// The farthest the point is moved by an exponent: the report writes two-digit
// exponents for what a sheet computes.
constexpr long long kFarthestExponent = 40;

QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

void normalize(Decimal& d)
{
    const std::size_t lead = d.whole.find_first_not_of('0');
    d.whole.erase(0, lead == std::string::npos ? d.whole.size() : lead);
    const std::size_t trail = d.fraction.find_last_not_of('0');
    d.fraction.erase(trail == std::string::npos ? 0 : trail + 1);
}

// The point moved by a power of ten, the digits kept.
void movePoint(Decimal& d, long long exponent)
{
    const auto shift = static_cast<std::size_t>(std::abs(exponent));
    if (exponent < 0) {
        if (shift > d.whole.size())
            d.whole.insert(0, shift - d.whole.size(), '0');
        d.fraction.insert(0, d.whole.substr(d.whole.size() - shift));
        d.whole.resize(d.whole.size() - shift);
    } else if (exponent > 0) {
        if (shift > d.fraction.size())
            d.fraction.append(shift - d.fraction.size(), '0');
        d.whole += d.fraction.substr(0, shift);
        d.fraction.erase(0, shift);
    }
}

bool isFarExponent(const NumberParts& parts)
{
    return parts.exponent < -kFarthestExponent || parts.exponent > kFarthestExponent;
}

// Built where it is returned: the summary reads four numbers of every wrong
// answer of the report.
std::optional<Reading> readingOf(NumberParts&& parts)
{
    std::optional<Reading> reading(std::in_place);
    reading->value = numberValue(parts);
    Decimal& d = reading->digits;
    d.negative = parts.negative;
    d.whole = std::move(parts.wholeDigits);
    d.fraction = std::move(parts.fractionDigits);
    movePoint(d, parts.exponent);
    normalize(d);
    return reading;
}

// An operand or the right result, written by the program: a number read to
// its end. An exponent farther than any the report writes would only spell
// out zeros.
std::optional<Reading> readWrittenNumber(QStringView text)
{
    std::optional<NumberParts> parts = readNumberParts(text);
    if (!parts || !parts->reachesEnd || isFarExponent(*parts))
        return std::nullopt;
    return readingOf(std::move(*parts));
}

// The child's answer as an answer is written: digits with at most one point,
// no sign, exponent or blank among them and nothing after them. The check
// reads more kindly ("1 2.5" is 12.5 there); a wrong answer written any other
// way is first of all not written as a number.
std::optional<Reading> readAnswer(QStringView text)
{
    std::optional<NumberParts> parts = readNumberParts(text);
    if (!parts || !parts->reachesEnd || parts->signWritten || parts->exponentWritten ||
        parts->blankInside)
        return std::nullopt;
    return readingOf(std::move(*parts));
}

std::string significantDigits(const Decimal& d)
{
    std::string digits = d.whole + d.fraction;
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos)
        return {};
    digits.erase(0, lead);
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// The digits as a whole number, nothing when they do not fit.
std::optional<std::int64_t> digitsValue(const std::string& digits)
{
    if (digits.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Exact up to 10^22; a negative power divides by the exact positive one, so
// it is the double nearest to the decimal value, as readNumber reads it.
double powerOfTen(int k)
{
    static const std::array<double, 23> exact = [] {
        std::array<double, 23> powers{};
        double p = 1.0;
        for (double& power : powers) {
            power = p;
            p *= 10.0;
        }
        return powers;
    }();
    if (k >= 0)
        return k < int(exact.size()) ? exact[std::size_t(k)] : std::pow(10.0, k);
    return -k < int(exact.size()) ? 1.0 / exact[std::size_t(-k)] : std::pow(10.0, k);
}

// Equal once both are rounded to the 15 significant digits every number of
// the report is written with; a tolerance of half a unit there, so no text
// has to be built for each of the many comparisons.
bool same(double x, double y)
{
    if (x == y)
        return true;
    return std::abs(x - y) <= 5e-15 * std::max(std::abs(x), std::abs(y));
}

double difference(double a, double b)
{
    return std::floor(a * 1000 - b * 1000 + 0.5) / 1000;
}

bool isMisplacedPoint(const Decimal& answer, double x, const Decimal& right, double r)
{
    const std::string digits = significantDigits(answer);
    return !digits.empty() && digits == significantDigits(right) && !same(x, r);
}

// The columns written flush right, as whole numbers are: both operands'
// digits added or subtracted as they stand, the point put back after the
// decimals of either operand or left out.
bool isMisalignedColumns(Operation operation, const Decimal& a, const Decimal& b, double x)
{
    const bool adding = operation == Operation::Addition;
    if (!adding && operation != Operation::Subtraction)
        return false;
    const auto bigA = digitsValue(a.whole + a.fraction);
    const auto bigB = digitsValue(b.whole + b.fraction);
    if (!bigA || !bigB)
        return false;
    const std::int64_t combined = adding ? *bigA + *bigB : *bigA - *bigB;
    for (const std::size_t k : {a.fraction.size(), b.fraction.size(), std::size_t{0}}) {
        if (same(x, static_cast<double>(combined) / powerOfTen(static_cast<int>(k))))
            return true;
    }
    return false;
}

bool isMixedOperation(Operation operation, double a, double b, double x)
{
    struct Candidate
    {
        // The operation whose result this is; none for the operands taken the
        // other way round, which no sheet asks for.
        std::optional<Operation> own;
        double value;
        bool defined;
    };
    const Candidate candidates[] = {
        {Operation::Addition, a + b, true},       {Operation::Subtraction, difference(a, b), true},
        {Operation::Multiplication, a * b, true}, {Operation::Division, a / b, b != 0.0},
        {std::nullopt, difference(b, a), true},   {std::nullopt, b / a, a != 0.0},
    };
    for (const Candidate& c : candidates) {
        if (c.defined && c.own != operation && same(x, c.value))
            return true;
    }
    return false;
}

bool isCutOrRounded(const Decimal& right, double x)
{
    const double sign = right.negative ? -1.0 : 1.0;
    for (std::size_t d = 0; d < right.fraction.size(); ++d) {
        const auto kept = digitsValue(right.whole + right.fraction.substr(0, d));
        if (!kept)
            return false;
        const double scale = powerOfTen(static_cast<int>(d));
        if (same(x, sign * static_cast<double>(*kept) / scale))
            return true;
        if (right.fraction[d] >= '5' && same(x, sign * static_cast<double>(*kept + 1) / scale))
            return true;
    }
    return false;
}

bool isCarryError(double x, double r)
{
    const double gap = std::abs(x - r);
    if (gap == 0.0 || !std::isfinite(gap))
        return false;
    const int near = static_cast<int>(std::floor(std::log10(gap)));
    for (int k = near - 1; k <= near + 1; ++k) {
        if (k < -20 || k > 20)
            continue;
        const double step = powerOfTen(k);
        if (same(x, r + step) || same(x, r - step))
            return true;
    }
    return false;
}

bool isOneDigit(const Decimal& answer, const Decimal& right)
{
    if (answer.negative != right.negative || answer.whole.size() != right.whole.size() ||
        answer.fraction.size() != right.fraction.size())
        return false;
    int differing = 0;
    for (std::size_t i = 0; i < answer.whole.size(); ++i)
        differing += answer.whole[i] != right.whole[i];
    for (std::size_t i = 0; i < answer.fraction.size(); ++i)
        differing += answer.fraction[i] != right.fraction[i];
    return differing == 1;
}

} // namespace

const std::array<ErrorKindInfo, kErrorKindCount>& errorKinds()
{
    return kKinds;
}

const ErrorKindInfo& errorKindInfo(ErrorKind kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
}

ErrorKind classifyWrongAnswer(const WrongAnswerTexts& row)
{
    if (trimmedBlanks(row.answer) == u"ответ не дан")
        return ErrorKind::NoAnswer;
    const std::optional<Reading> answer = readAnswer(row.answer);
    if (!answer)
        return ErrorKind::NotANumber;
    const std::optional<Reading> a = readWrittenNumber(row.first);
    const std::optional<Reading> b = readWrittenNumber(row.second);
    const std::optional<Reading> right = readWrittenNumber(row.right);
    if (!a || !b || !right)
        return ErrorKind::Other;

    const double x = answer->value;
    const double r = right->value;
    if (isMisplacedPoint(answer->digits, x, right->digits, r))
        return ErrorKind::MisplacedPoint;
    if (isMisalignedColumns(row.operation, a->digits, b->digits, x))
        return ErrorKind::MisalignedColumns;
    if (isMixedOperation(row.operation, a->value, b->value, x))
        return ErrorKind::MixedOperation;
    if (isCutOrRounded(right->digits, x))
        return ErrorKind::CutOrRounded;
    if (isCarryError(x, r))
        return ErrorKind::CarryError;
    if (isOneDigit(answer->digits, right->digits))
        return ErrorKind::OneDigit;
    return ErrorKind::Other;
}

} // namespace cifernok
