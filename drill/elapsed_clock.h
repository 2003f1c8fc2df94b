// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTime>
#include <optional>

namespace cifernok {

class Clock;

// The Russian word form that agrees with x: "1 минуту", "2 минуты", "5 минут",
// and the many form for 11 to 20.
QString unitWord(qint16 x, const QString& one, const QString& few, const QString& many);

// " 12 минут 34 секунды" and the like; always begins with a blank.
QString elapsedText(qint16 h, qint16 m, qint16 s);

// The text of one elapsed-time tick at the steady reading now for the drill
// that started at drillStart (both steadyWholeSeconds), or nothing when ten
// hours are up and the drill ends. The hours are real time: a drill that runs
// past midnight keeps counting, and setting the clock changes nothing.
std::optional<QString> elapsedTick(qint32 now, qint32 drillStart);

// The time of day in the system's long time format without its time zone
// (hh:mm:ss on the 24-hour clock on a Russian system, and when the format is
// empty).
QString timeOfDayDisplay(const Clock& clock);
QString timeOfDayDisplay(QTime time);

// A QLocale time format with its zone tokens and their separators taken out;
// "HH:mm:ss" when nothing else is left.
QString timeFormatWithoutZone(QStringView format);

} // namespace cifernok
