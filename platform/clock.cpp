// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock.h"

#include <chrono>
#include <cmath>

namespace cifernok {

qint32 steadyWholeSeconds(const Clock& clock)
{
    return static_cast<qint32>(std::lround(clock.steadySeconds()));
}

QString timeOfDayText(const Clock& clock)
{
    return clock.timeOfDay().toString(QStringLiteral("HH:mm:ss"));
}

QString dateText(const Clock& clock)
{
    return clock.today().toString(QStringLiteral("MM-dd-yyyy"));
}

double SystemClock::secondsSinceMidnight() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QDate SystemClock::today() const
{
    return QDate::currentDate();
}

QTime SystemClock::timeOfDay() const
{
    return QTime::currentTime();
}

double SystemClock::steadySeconds() const
{
    // CLOCK_MONOTONIC on Linux: it counts from the system's start and is not
    // moved by setting the time, by a time server or by summer time. A
    // suspended machine's sleep is left out, as no one drills meanwhile.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceStart).count();
}

} // namespace cifernok
