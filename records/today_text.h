// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/clock.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace cifernok {

// The date as the main window shows it and both files store it: the day with
// the blank plainForm puts before it, the month in the genitive, the year and
// " г.", as in " 5 декабря 2003 г.".
QString todayText(const Clock& clock);
// The same for a given day; empty for an invalid date.
QString dateText(QDate date);

// Whether the text is exactly what todayText gives on some day, its blanks
// included: " 5 декабря 2003 г." is, "5 декабря 2003 г." and " 05 декабря
// 2003 г." are not.
bool isTodayText(QStringView text);

// Whether the text is dateText(date) without the blanks around it; for an
// invalid date, whether it is empty.
bool isDateTextOf(QStringView text, QDate date);

// The date a todayText names, with or without its blanks; an invalid date
// when the text is no such date ("31 февраля", another month's spelling).
QDate readTodayText(QStringView text);

// The date of a text exactly as dateText writes a day of the years 1 to
// 9999, without the blanks around it; nothing for any other text, which is
// no proof that it names no day. For that, readTodayText and isDateTextOf
// agree: the day, and the text is its. A report has one for every start,
// read here without taking the text apart.
std::optional<QDate> readWrittenDate(QStringView text);

} // namespace cifernok
