// SPDX-License-Identifier: GPL-3.0-or-later

#include "today_text.h"

#include "engine/number_text.h"

#include <algorithm>
#include <array>

namespace cifernok {

namespace {

// Writes dates in the Russian form of the main window and reads them back. The month's place in
// this table gives its number less one, in both directions, so the order must stay January to
// December. Reading comes in two strengths: readWrittenDate takes the exact form alone, in one
// pass, while readTodayText splits the text into words and forgives extra blanks and a zero before
// the day. isDateTextOf then tells whether a text is spelled just as dateText would spell the day.
constexpr std::array<const char16_t*, 12> kMonthNames = {
    u"января", u"февраля", u"марта",    u"апреля",  u"мая",    u"июня",
    u"июля",   u"августа", u"сентября", u"октября", u"ноября", u"декабря",
};

} // namespace

QDate readTodayText(QStringView text)
{
    // A report holds a date for every start: they are read as views, with
    // no text made.
    std::array<QStringView, 4> words;
    std::size_t count = 0;
    for (const QStringView word : text.trimmed().tokenize(u' ', Qt::SkipEmptyParts)) {
        // A fifth word means the text is no date, and stopping here also keeps the write inside
        // the array.
        if (count == words.size())
            return {};
        words[count++] = word;
    }
    if (count != words.size() || words[3] != u"г.")
        return {};
    bool dayRead = false;
    bool yearRead = false;
    const int day = words[0].toInt(&dayRead);
    const int year = words[2].toInt(&yearRead);
    const auto month =
        std::find_if(kMonthNames.begin(), kMonthNames.end(),
                     [&](const char16_t* name) { return words[1] == QStringView(name); });
    // toInt takes a sign, which no date is written with. A minus before the day needs no check
    // here, since QDate is invalid for it, as it is for "31 февраля".
    if (!dayRead || !yearRead || month == kMonthNames.end() || words[0].startsWith(u'+') ||
        words[2].startsWith(u'+') || words[2].startsWith(u'-'))
        return {};
    return QDate(year, int(month - kMonthNames.begin()) + 1, day);
}

std::optional<QDate> readWrittenDate(QStringView text)
{
    qsizetype at = 0;
    // A number of at most digits ASCII digits from at on, and how many.
    const auto number = [&text, &at](qsizetype digits, int& value) {
        // Returns the count of digits taken, so the caller can tell no number from a zero, and a
        // year of three digits from one of four.
        const qsizetype begin = at;
        value = 0;
        while (at < text.size() && at - begin < digits && text[at] >= u'0' && text[at] <= u'9')
            value = value * 10 + (text[at++].unicode() - u'0');
        return at - begin;
    };
    // Moves at only on a match, so a failed try leaves the place for the next one.
    const auto take = [&text, &at](QStringView piece) {
        if (!text.sliced(at).startsWith(piece))
            return false;
        at += piece.size();
        return true;
    };
    int day = 0;
    int year = 0;
    // plainForm writes no zero before the day; the year has four digits.
    if (text.isEmpty() || text.front() == u'0' || number(2, day) == 0 || !take(u" "))
        return std::nullopt;
    // The search stops at the first name that take accepts, so at moves past one month only; no
    // name in the table begins another.
    const auto month = std::find_if(kMonthNames.begin(), kMonthNames.end(),
                                    [&](const char16_t* name) { return take(name); });
    // At most four digits are read for the year, so in "12003 г." the 3 is left over and the " г."
    // fails to match.
    if (month == kMonthNames.end() || !take(u" ") || number(4, year) != 4 || year < 1 ||
        !take(u" г.") || at != text.size())
        return std::nullopt;
    const QDate date(year, int(month - kMonthNames.begin()) + 1, day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

QString todayText(const Clock& clock)
{
    return dateText(clock.today());
}

QString dateText(QDate date)
{
    if (!date.isValid())
        return {};
    // The year is filled to four digits, 33 as "0033", which is the width readWrittenDate asks
    // for.
    return plainForm(date.day()) + u' ' + QString::fromUtf16(kMonthNames[date.month() - 1]) + u' ' +
           QString::number(date.year()).rightJustified(4, u'0') + QStringLiteral(" г.");
}

bool isDateTextOf(QStringView text, QDate date)
{
    if (!date.isValid())
        return text.isEmpty();
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    date.getDate(&year, &month, &dayOfMonth);
    // The digits below are worked out for positive numbers only, so such a year is compared
    // through the made text.
    if (year < 1)
        return dateText(date).trimmed() == text;
    // dateText's pieces compared where they stand, with no text made.
    const auto digits = [](int n, std::size_t width, std::array<char16_t, 12>& into) {
        // Filled from the end of the buffer: 5 at width 1 gives "5", 33 at width 4 gives "0033".
        // The view points into the caller's array, which must outlive it.
        std::size_t at = into.size();
        do {
            into[--at] = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n > 0 && at > 0);
        while (into.size() - at < width)
            into[--at] = u'0';
        return QStringView(into.data() + at, qsizetype(into.size() - at));
    };
    std::array<char16_t, 12> day;
    std::array<char16_t, 12> yearDigits;
    QStringView rest = text;
    const auto take = [&rest](QStringView piece) {
        if (!rest.startsWith(piece))
            return false;
        rest = rest.sliced(piece.size());
        return true;
    };
    // Each take cuts its piece off rest, so the pieces must stand in the order of the text, and
    // anything left at the end is a mismatch.
    return take(digits(dayOfMonth, 1, day)) && take(u" ") &&
           take(QStringView(kMonthNames[std::size_t(month - 1)])) && take(u" ") &&
           take(digits(year, 4, yearDigits)) && take(u" г.") && rest.isEmpty();
}

bool isTodayText(QStringView text)
{
    const QDate date = readTodayText(text);
    // Without the validity check a lone blank would pass, as an invalid date matches the empty
    // rest. Slicing off one blank makes a second one fail.
    return date.isValid() && text.startsWith(u' ') && isDateTextOf(text.sliced(1), date);
}

} // namespace cifernok
