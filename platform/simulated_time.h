// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "interval_timer.h"

#include <QDateTime>
#include <vector>

namespace cifernok {

class SimulatedTimer;

// Time that moves only when told. advance() moves both clocks and fires every
// enabled timer that falls due, one handler at a time and in time order
// (timers due at the same moment in the order they were created), with the
// clocks set to each tick's moment while its handler runs, as the real event
// loop would deliver them. setNow() moves the wall clock alone, as setting the
// system time does.
class SimulatedTime final : public TimeSource
{
public:
    explicit SimulatedTime(QDateTime start = QDateTime(QDate(2003, 12, 5), QTime(10, 0)));
    ~SimulatedTime() override;
    SimulatedTime(const SimulatedTime&) = delete;
    SimulatedTime& operator=(const SimulatedTime&) = delete;

    double secondsSinceMidnight() const override;
    QDate today() const override;
    QTime timeOfDay() const override;
    double steadySeconds() const override;
    std::unique_ptr<IntervalTimer> createTimer() override;

    void advance(qint64 milliseconds);
    // Sets the wall clock, back or on, without firing anything: the steady
    // clock keeps its reading and the timers their due times.
    void setNow(const QDateTime& now);
    // Local wall time; a simulated day has no daylight-saving jumps.
    QDateTime now() const { return m_wallAtZero.addMSecs(m_elapsed); }

private:
    friend class SimulatedTimer;
    void detach(SimulatedTimer* timer);
    qint64 elapsed() const { return m_elapsed; }

    qint64 m_elapsed = 0; // what timers and the steady clock count in
    QDateTime m_wallAtZero;
    std::vector<SimulatedTimer*> m_timers;
};

} // namespace cifernok
