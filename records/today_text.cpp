// SPDX-License-Identifier: GPL-3.0-or-later

#include "today_text.h"

#include "engine/number_text.h"

#include <algorithm>
#include <array>

namespace cifernok {

namespace {

constexpr std::array<const char16_t*, 12> kMonthNames = {
    u"января", u"февраля", u"марта",    u"апреля",  u"мая",    u"июня",
    u"июля",   u"августа", u"сентября", u"октября", u"ноября", u"декабря",
};

} // namespace

QDate readTodayText(QStringView text)
{
    const QStringList words = text.trimmed().toString().split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 4 || words[3] != u"г.")
        return {};
    bool dayRead = false;
    bool yearRead = false;
    const int day = words[0].toInt(&dayRead);
    const int year = words[2].toInt(&yearRead);
    const auto month =
        std::find_if(kMonthNames.begin(), kMonthNames.end(),
                     [&](const char16_t* name) { return words[1] == QStringView(name); });
    if (!dayRead || !yearRead || month == kMonthNames.end() || words[0].startsWith(u'+') ||
        words[2].startsWith(u'+') || words[2].startsWith(u'-'))
        return {};
    return QDate(year, int(month - kMonthNames.begin()) + 1, day);
}

QString todayText(const Clock& clock)
{
    return dateText(clock.today());
}

QString dateText(QDate date)
{
    if (!date.isValid())
        return {};
    return plainForm(date.day()) + u' ' + QString::fromUtf16(kMonthNames[date.month() - 1]) + u' ' +
           QString::number(date.year()).rightJustified(4, u'0') + QStringLiteral(" г.");
}

bool isTodayText(QStringView text)
{
    const QDate date = readTodayText(text);
    return date.isValid() && dateText(date) == text;
}

} // namespace cifernok
