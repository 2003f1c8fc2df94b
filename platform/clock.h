// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace cifernok {

// Local wall time as the drill reads it. Logic takes a Clock instead of asking
// the system, so tests can run a whole drill in simulated time.
class Clock
{
public:
    virtual ~Clock() = default;

    // Seconds since local midnight, with the fraction.
    virtual double secondsSinceMidnight() const = 0;
    virtual QDate today() const = 0;
    virtual QTime timeOfDay() const = 0;
};

// A reading in whole seconds is the nearest whole second, so 86399.5 and later
// read as 86400 until midnight has passed.
qint32 wholeSeconds(const Clock& clock);

// Whole seconds from one reading to a later one. Readings restart at midnight,
// so a negative difference means the day turned in between: a drill or a stage
// that spans midnight keeps its true length.
qint32 secondsBetween(qint32 earlier, qint32 later);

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
};

} // namespace cifernok
