// SPDX-License-Identifier: GPL-3.0-or-later

#include "number_text.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace cifernok {
namespace {

// Room for a blank, a sign, 15 digits, a point and an exponent of "e-308".
using Buffer = std::array<char, 32>;

struct Span
{
    const char* data;
    int size;
};

// x rounded to 15 significant digits in the shortest text C's %.15g writes
// (exponent form below 1e-4 and from 1e15 on), the exponent letter in capitals,
// written from buffer[1] on so that a blank fits before it. Negative zero is
// zero.
Span roundedDigits(double x, Buffer& buffer)
{
    if (x == 0.0)
        x = 0.0;
    char* const begin = buffer.data() + 1;
    char* const end =
        std::to_chars(begin, buffer.data() + buffer.size(), x, std::chars_format::general, 15).ptr;
    const int size = static_cast<int>(end - begin);
    // The exponent has a sign and two or three digits.
    for (int at = size - 4; at >= size - 5 && at > 0; --at) {
        if (begin[at] == 'e')
            begin[at] = 'E';
    }
    return {begin, size};
}

// The plain form, pointing into buffer: built in place, as this runs thousands
// of times for every division row.
Span plainChars(double x, Buffer& buffer)
{
    const Span digits = roundedDigits(x, buffer);
    char* const p = buffer.data() + 1;
    if (p[0] == '-') {
        if (digits.size >= 3 && p[1] == '0' && p[2] == '.') {
            p[1] = '-';
            return {p + 1, digits.size - 1};
        }
        return digits;
    }
    if (digits.size >= 2 && p[0] == '0' && p[1] == '.') {
        p[0] = ' ';
        return {p, digits.size};
    }
    buffer[0] = ' ';
    return {buffer.data(), digits.size + 1};
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits in which an overflow of from_chars is decided by the decimal magnitude:
// a huge number reads as infinity, a tiny one as zero.
double outOfRange(bool negative, const std::string& intDigits, const std::string& fracDigits,
                  long long exponent)
{
    long long magnitude = exponent;
    const auto firstNonZero = intDigits.find_first_not_of('0');
    if (firstNonZero != std::string::npos) {
        magnitude += static_cast<long long>(intDigits.size() - firstNonZero);
    } else {
        const auto firstFraction = fracDigits.find_first_not_of('0');
        magnitude -= static_cast<long long>(firstFraction);
    }
    const double value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

// What readNumber skips wherever it stands.
bool isIgnored(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Walks a text as readNumber reads it and remembers where the number stands.
struct NumberScanner
{
    QStringView text;
    qsizetype i = 0;
    qsizetype begin = -1; // the number's first character
    qsizetype end = 0;    // after its last one

    // The next character that counts, skipping what the reading ignores.
    QChar peek()
    {
        while (i < text.size() && isIgnored(text[i]))
            ++i;
        return i < text.size() ? text[i] : QChar();
    }
    void take()
    {
        if (begin < 0)
            begin = i;
        end = ++i;
    }
    void digitsInto(std::string& into)
    {
        while (isAsciiDigit(peek())) {
            into.push_back(static_cast<char>(text[i].unicode()));
            take();
        }
    }
};

// The exponent after the digits, where a letter E or D starts one.
void readExponent(NumberScanner& scan, NumberParts& parts)
{
    // No letter but these four has E or D for its capital.
    const QChar letter = scan.peek();
    if (letter != u'E' && letter != u'e' && letter != u'D' && letter != u'd')
        return;
    const NumberScanner atLetter = scan;
    scan.take();
    bool negative = false;
    if (scan.peek() == u'+' || scan.peek() == u'-') {
        negative = scan.peek() == u'-';
        scan.take();
    }
    std::string digits;
    scan.digitsInto(digits);
    if (digits.empty()) {
        scan = atLetter; // "5E" is 5: the letter was not the start of an exponent
        return;
    }
    // Beyond a million the value is infinite or zero anyway.
    parts.exponentWritten = true;
    parts.exponentLetter = letter.unicode();
    for (char c : digits)
        parts.exponent = std::min(parts.exponent * 10 + (c - '0'), 1'000'000LL);
    if (negative)
        parts.exponent = -parts.exponent;
}

} // namespace

QString plainForm(double x)
{
    Buffer buffer;
    const Span text = plainChars(x, buffer);
    return QString::fromLatin1(text.data, text.size);
}

int plainFormLength(double x)
{
    Buffer buffer;
    return plainChars(x, buffer).size;
}

QString displayForm(double x)
{
    return displayForm(x, QLocale::system().decimalPoint());
}

QString displayForm(double x, QStringView decimalPoint)
{
    Buffer buffer;
    const Span digits = roundedDigits(x, buffer);
    QString text;
    text.reserve(digits.size + decimalPoint.size());
    for (int i = 0; i < digits.size; ++i) {
        if (digits.data[i] == '.')
            text.append(decimalPoint);
        else
            text.append(QLatin1Char(digits.data[i]));
    }
    return text;
}

double readNumber(QStringView text)
{
    const std::optional<NumberParts> parts = readNumberParts(text);
    return parts ? numberValue(*parts) : 0.0;
}

std::optional<NumberParts> readNumberParts(QStringView text)
{
    NumberScanner scan{text};
    // Built where it is returned, as readNumber runs for every number of a
    // report's summary.
    std::optional<NumberParts> result(std::in_place);
    NumberParts& parts = *result;
    if (scan.peek() == u'+' || scan.peek() == u'-') {
        parts.negative = scan.peek() == u'-';
        parts.signWritten = true;
        scan.take();
    }
    scan.digitsInto(parts.wholeDigits);
    if (scan.peek() == u'.') {
        scan.take();
        scan.digitsInto(parts.fractionDigits);
    }
    if (parts.wholeDigits.empty() && parts.fractionDigits.empty())
        return std::nullopt;
    readExponent(scan, parts);

    const QStringView within = text.sliced(scan.begin, scan.end - scan.begin);
    parts.blankInside = std::any_of(within.begin(), within.end(), isIgnored);
    const QStringView after = text.sliced(scan.end);
    parts.reachesEnd = std::all_of(after.begin(), after.end(), isIgnored);
    return result;
}

double numberValue(const NumberParts& parts)
{
    const std::string& intDigits = parts.wholeDigits;
    const std::string& fracDigits = parts.fractionDigits;
    // Written where it fits a buffer on the stack, as every number of a
    // report's summary comes here; the exponent takes at most 8 characters.
    constexpr std::size_t kOnStack = 96;
    const std::size_t length =
        1 + std::max<std::size_t>(intDigits.size(), 1) + 1 + fracDigits.size() + 2 + 8;
    std::array<char, kOnStack> stack;
    std::string heap;
    char* const begin = length <= kOnStack ? stack.data() : (heap.resize(length), heap.data());
    char* out = begin;
    if (parts.negative)
        *out++ = '-';
    if (intDigits.empty())
        *out++ = '0';
    out = std::copy(intDigits.begin(), intDigits.end(), out);
    if (!fracDigits.empty()) {
        *out++ = '.';
        out = std::copy(fracDigits.begin(), fracDigits.end(), out);
    }
    if (parts.exponent != 0) {
        *out++ = 'e';
        out = std::to_chars(out, begin + length, parts.exponent).ptr;
    }

    double value = 0.0;
    const auto result = std::from_chars(begin, out, value);
    if (result.ec == std::errc::result_out_of_range)
        return outOfRange(parts.negative, intDigits, fracDigits, parts.exponent);
    return value;
}

std::optional<double> readDisplayForm(QStringView text)
{
    return readDisplayForm(text, QLocale::system().decimalPoint());
}

// A scanner of its own: the separator is the system's, a comma where
// readNumberParts ends a number at one, and nothing but what displayForm
// writes is taken, no blank, no plus, no small letter.
std::optional<double> readDisplayForm(QStringView text, QStringView decimalPoint)
{
    std::string number;
    qsizetype i = 0;
    auto digits = [&] {
        const auto before = number.size();
        while (i < text.size() && isAsciiDigit(text[i]))
            number.push_back(static_cast<char>(text[i++].unicode()));
        return number.size() > before;
    };

    if (i < text.size() && text[i] == u'-')
        number.push_back(static_cast<char>(text[i++].unicode()));
    if (!digits())
        return std::nullopt;
    if (!decimalPoint.isEmpty() && text.sliced(i).startsWith(decimalPoint)) {
        i += decimalPoint.size();
        number.push_back('.');
        if (!digits())
            return std::nullopt;
    }
    if (i < text.size() && text[i] == u'E') {
        number.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            number.push_back(static_cast<char>(text[i++].unicode()));
        if (!digits())
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

QString commasToPoints(QStringView text)
{
    QString points = text.toString();
    points.replace(u',', u'.');
    return points;
}

} // namespace cifernok
