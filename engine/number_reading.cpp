// SPDX-License-Identifier: GPL-3.0-or-later

#include "number_reading.h"

#include "number_text.h"

#include <charconv>
#include <cstdlib>
#include <initializer_list>

namespace cifernok::exact {
namespace {

// The farthest the point is moved by an exponent: the report writes two-digit
// exponents for what a sheet computes.
constexpr long long kFarthestExponent = 40;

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

std::optional<Exact> exactOf(const Decimal& d)
{
    // Read across the point in place, as every number of a summary is.
    if (d.whole.size() + d.fraction.size() > kExactDigits)
        return std::nullopt;
    std::int64_t units = 0;
    for (const std::string* part : {&d.whole, &d.fraction}) {
        for (const char c : *part)
            units = units * 10 + (c - '0');
    }
    return Exact{d.negative ? -units : units, static_cast<int>(d.fraction.size())};
}

// The exact value and the parts of a number whose digits are in place.
void setExact(Number& n)
{
    n.exact = exactOf(n.digits);
    if (n.exact) {
        n.wholePart = *digitsValue(n.digits.whole);
        n.fractionPart = *digitsValue(n.digits.fraction);
    }
}

Number numberOf(NumberParts&& parts)
{
    Number number;
    number.value = numberValue(parts);
    Decimal& d = number.digits;
    d.negative = parts.negative;
    d.whole = std::move(parts.wholeDigits);
    d.fraction = std::move(parts.fractionDigits);
    movePoint(d, parts.exponent);
    normalize(d);
    setExact(number);
    return number;
}

bool isIgnored(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The longest text the common reading takes, blanks around it left out.
constexpr qsizetype kMostDigits = 64;

// Where the parts of a number stand in a text the common reading takes.
struct PlainSpans
{
    bool negative = false;
    qsizetype wholeBegin = 0;
    qsizetype wholeEnd = 0;
    qsizetype fractionBegin = 0;
    qsizetype fractionEnd = 0;
    long long exponent = 0;
    bool reportForm = false; // isReportNumber holds for the text
};

// The exponent's sign and at most three digits from c[i] on, the letter
// taken; nothing where the common reading leaves it to readNumberParts.
std::optional<long long> scanExponent(const char16_t* c, qsizetype& i, qsizetype end)
{
    const bool below = i < end && c[i] == u'-';
    if (i < end && (c[i] == u'+' || c[i] == u'-'))
        ++i;
    const qsizetype digitsBegin = i;
    long long exponent = 0;
    while (i < end && isAsciiDigit(c[i]) && i - digitsBegin < 3)
        exponent = exponent * 10 + (c[i++] - u'0');
    if (i == digitsBegin || exponent > kFarthestExponent)
        return std::nullopt;
    return below ? -exponent : exponent;
}

// The text taken apart as the common reading reads it; nothing where it is
// written some way the common reading leaves to readNumberParts: a blank
// inside, a plus, a long or far exponent, very many digits.
std::optional<PlainSpans> scanPlain(QStringView text, bool written)
{
    const char16_t* c = text.utf16();
    qsizetype begin = 0;
    qsizetype end = text.size();
    bool lineFeed = false; // which isReportNumber does not take for a blank
    // Each step taken first: a line feed already seen must not stop the walk.
    while (begin < end && isIgnored(c[begin]))
        lineFeed = c[begin++] == u'\n' || lineFeed;
    while (end > begin && isIgnored(c[end - 1]))
        lineFeed = c[--end] == u'\n' || lineFeed;
    if (end - begin > kMostDigits)
        return std::nullopt;
    PlainSpans s;
    qsizetype i = begin;
    s.negative = written && i < end && c[i] == u'-';
    if (s.negative)
        ++i;
    s.wholeBegin = i;
    while (i < end && isAsciiDigit(c[i]))
        ++i;
    s.wholeEnd = s.fractionBegin = s.fractionEnd = i;
    if (i < end && c[i] == u'.') {
        s.fractionBegin = ++i;
        while (i < end && isAsciiDigit(c[i]))
            ++i;
        s.fractionEnd = i;
    }
    if (s.wholeEnd == s.wholeBegin && s.fractionEnd == s.fractionBegin)
        return std::nullopt;
    char16_t letter = 0;
    if (written && i < end && (c[i] == u'E' || c[i] == u'e' || c[i] == u'D' || c[i] == u'd')) {
        letter = c[i++];
        const std::optional<long long> exponent = scanExponent(c, i, end);
        if (!exponent)
            return std::nullopt;
        s.exponent = *exponent;
    }
    if (i != end)
        return std::nullopt;
    s.reportForm = !lineFeed && (letter == 0 || letter == u'E');
    return s;
}

// The digits copied into the number and its exact value with them.
void copyDigits(const char16_t* c, const PlainSpans& s, Number& into)
{
    Decimal& d = into.digits;
    d.negative = s.negative;
    qsizetype lead = s.wholeBegin;
    qsizetype trail = s.fractionEnd;
    if (s.exponent == 0) {
        // normalize's work done on the text, so no digit is moved twice.
        while (lead < s.wholeEnd && c[lead] == u'0')
            ++lead;
        while (trail > s.fractionBegin && c[trail - 1] == u'0')
            --trail;
    }
    // Both parts read as whole numbers while their digits are copied; of
    // more digits than an Exact holds they are not used.
    const std::size_t wholeSize = std::size_t(s.wholeEnd - lead);
    const std::size_t fractionSize = std::size_t(std::max<qsizetype>(trail - s.fractionBegin, 0));
    d.whole.resize(wholeSize);
    d.fraction.resize(fractionSize);
    std::uint64_t whole = 0;
    for (std::size_t k = 0; k < wholeSize; ++k) {
        const char digit = static_cast<char>(c[lead + qsizetype(k)]);
        d.whole[k] = digit;
        whole = whole * 10 + std::uint64_t(digit - '0');
    }
    std::uint64_t fraction = 0;
    for (std::size_t k = 0; k < fractionSize; ++k) {
        const char digit = static_cast<char>(c[s.fractionBegin + qsizetype(k)]);
        d.fraction[k] = digit;
        fraction = fraction * 10 + std::uint64_t(digit - '0');
    }
    if (s.exponent != 0) {
        movePoint(d, s.exponent);
        normalize(d);
        setExact(into);
    } else if (wholeSize + fractionSize <= kExactDigits) {
        const auto units =
            std::int64_t(whole) * powerOf10(int(fractionSize)) + std::int64_t(fraction);
        into.exact = Exact{s.negative ? -units : units, int(fractionSize)};
        into.wholePart = std::int64_t(whole);
        into.fractionPart = std::int64_t(fraction);
    } else {
        into.exact.reset();
    }
}

// What readNumber reads the text as, from the exact value where doubles
// hold it.
double plainValue(const char16_t* c, const PlainSpans& s, const Number& read)
{
    // Units and a power of ten that doubles hold exactly give the nearest
    // double in one division, the one from_chars finds.
    constexpr std::int64_t kExactInDouble = std::int64_t(1) << 53;
    if (read.exact && std::abs(read.exact->units) < kExactInDouble && read.exact->scale <= 22) {
        const double units = double(std::abs(read.exact->units));
        const double value = units / kExactPowers[std::size_t(read.exact->scale)];
        return s.negative ? -value : value;
    }
    // The value as numberValue writes the number for from_chars.
    std::array<char, kMostDigits + 8> chars;
    char* out = chars.data();
    if (s.negative)
        *out++ = '-';
    if (s.wholeEnd == s.wholeBegin)
        *out++ = '0';
    for (qsizetype k = s.wholeBegin; k < s.wholeEnd; ++k)
        *out++ = static_cast<char>(c[k]);
    if (s.fractionEnd > s.fractionBegin) {
        *out++ = '.';
        for (qsizetype k = s.fractionBegin; k < s.fractionEnd; ++k)
            *out++ = static_cast<char>(c[k]);
    }
    if (s.exponent != 0) {
        *out++ = 'e';
        out = std::to_chars(out, chars.data() + chars.size(), s.exponent).ptr;
    }
    double value = 0.0;
    std::from_chars(chars.data(), out, value);
    return value;
}

// How far the common reading of a number got.
enum class PlainReading
{
    Read,
    // Written some way the common reading leaves to readNumberParts.
    Unusual,
};

// The numbers of a report line as the program writes them and a child types
// them, read straight into the number without taking the text apart first:
// exactly what numberOf(readNumberParts(text)) gives wherever it reads one.
// written allows a minus and an exponent, as the program writes them. Where
// the text is read, reportForm tells whether isReportNumber holds for it.
//
// A second scanner beside readNumberParts, kept for speed alone: that one
// skips blanks anywhere and builds two strings for every number, and a
// summary of years of reports reads every operand, result and answer in
// them. Its tests and its fuzz target hold the two to the same number, and
// bench/number_reading_bench.cpp measures what it saves.
PlainReading readPlain(QStringView text, bool written, Number& into, bool& reportForm)
{
    const std::optional<PlainSpans> spans = scanPlain(text, written);
    if (!spans)
        return PlainReading::Unusual;
    reportForm = spans->reportForm;
    copyDigits(text.utf16(), *spans, into);
    into.value = plainValue(text.utf16(), *spans, into);
    return PlainReading::Read;
}

// What readNumberParts gives for an operand or right result, where the
// common reading left it.
bool readUnusualWritten(QStringView text, Number& into)
{
    std::optional<NumberParts> parts = readNumberParts(text);
    // An exponent farther than any the report writes would only spell out zeros.
    if (!parts || !parts->reachesEnd || parts->exponent < -kFarthestExponent ||
        parts->exponent > kFarthestExponent)
        return false;
    into = numberOf(std::move(*parts));
    return true;
}

} // namespace

// The form judged on the parts readNumberParts takes the text into, as the
// report's numbers are read where the common reading leaves them.
bool isReportNumber(QStringView text)
{
    const std::optional<NumberParts> parts = readNumberParts(text);
    // Around the number only blanks and tabs, which readNumberParts skips
    // with line feeds; within it none at all.
    return parts && parts->reachesEnd && !parts->blankInside && !text.contains(u'\n') &&
           (parts->negative || !parts->signWritten) &&
           (!parts->exponentWritten || parts->exponentLetter == u'E');
}

ReportNumber readReportNumber(QStringView text, Number& into)
{
    bool reportForm = false;
    if (readPlain(text, true, into, reportForm) == PlainReading::Read)
        return reportForm ? ReportNumber::Read : ReportNumber::NotWritten;
    if (!isReportNumber(text))
        return ReportNumber::NotWritten;
    return readUnusualWritten(text, into) ? ReportNumber::Read : ReportNumber::Unusable;
}

bool isWrittenAsReportNumber(QStringView text)
{
    if (const std::optional<PlainSpans> spans = scanPlain(text, true))
        return spans->reportForm;
    return isReportNumber(text);
}

bool readWrittenNumber(QStringView text, Number& into)
{
    bool reportForm = false;
    return readPlain(text, true, into, reportForm) == PlainReading::Read ||
           readUnusualWritten(text, into);
}

std::optional<Number> readWrittenNumber(QStringView text)
{
    std::optional<Number> number(std::in_place);
    if (!readWrittenNumber(text, *number))
        number.reset();
    return number;
}

// The check reads more kindly ("1 2.5" is 12.5 there); a wrong answer written
// any other way is first of all not written as a number.
bool readAnswer(QStringView text, Number& into)
{
    bool reportForm = false;
    if (readPlain(text, false, into, reportForm) == PlainReading::Read)
        return true;
    std::optional<NumberParts> parts = readNumberParts(text);
    if (!parts || !parts->reachesEnd || parts->signWritten || parts->exponentWritten ||
        parts->blankInside)
        return false;
    into = numberOf(std::move(*parts));
    return true;
}

std::optional<Number> readAnswer(QStringView text)
{
    std::optional<Number> number(std::in_place);
    if (!readAnswer(text, *number))
        number.reset();
    return number;
}

} // namespace cifernok::exact
