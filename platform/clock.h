// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace cifernok {

// The clocks the drill reads. Logic takes a Clock instead of asking the
// system, so tests can run a whole drill in simulated time.
//
// There are two: the local wall time, for the time of day shown and written,
// and a steady clock for every length of time. The wall clock is the user's
// to set and jumps an hour twice a year; a length measured on it would end a
// drill when it was put back and would hide a fast stage when it was put on.
class Clock
{
public:
    virtual ~Clock() = default;

    // Local wall time: seconds since midnight, with the fraction.
    virtual double secondsSinceMidnight() const = 0;
    virtual QDate today() const = 0;
    virtual QTime timeOfDay() const = 0;

    // Seconds with the fraction on a clock that moves with real time alone,
    // whatever is done to the wall clock. Its zero means nothing: only the
    // difference of two readings does.
    virtual double steadySeconds() const = 0;
};

// A reading of the steady clock in whole seconds is the nearest whole second.
// Stage times and the elapsed time are differences of two such readings, so
// they never run backwards and do not turn over at midnight.
qint32 steadyWholeSeconds(const Clock& clock);

// hh:mm:ss on the 24-hour clock, whatever the regional settings.
QString timeOfDayText(const Clock& clock);

// mm-dd-yyyy, whatever the regional settings.
QString dateText(const Clock& clock);

class SystemClock : public Clock
{
public:
    double secondsSinceMidnight() const override;
    QDate today() const override;
    QTime timeOfDay() const override;
    double steadySeconds() const override;
};

} // namespace cifernok
