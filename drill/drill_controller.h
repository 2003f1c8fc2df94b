// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill.h"
#include "lost_records.h"
#include "main_view.h"
#include "platform/data_directory.h"
#include "records/report_log.h"

#include <array>
#include <functional>
#include <memory>

namespace cifernok {

class IntervalTimer;
class ProcessList;
class ProgramSettings;
class RandomSource;
class ReportShare;
class TimeSource;

struct DrillServices
{
    TimeSource& time;
    RandomSource& random;
    ProcessList& processes;
    DataDirectory data;
    std::function<void()> beep;
    // Where the report's copy for the other computers is kept; none in tests
    // of the drill alone.
    ReportShare* share = nullptr;
    // Where the parent's practice switch is read; none is the switch off, as
    // in the tests of the drill alone.
    const ProgramSettings* settings = nullptr;
};

// Runs one drill of the main window: takes the window's events, keeps the
// drill state and its six timers, and describes in view() what the window
// shows. The window renders that description whenever changed() is called.
class DrillController
{
public:
    // The six window timers by what they do; kTimers in the source says
    // everything else about them.
    enum class Timer
    {
        Elapsed,
        TimeOfDay,
        Blink,
        Hold,
        Farewell,
        CalculatorWatch,
    };

    explicit DrillController(DrillServices services);
    ~DrillController();
    DrillController(const DrillController&) = delete;
    DrillController& operator=(const DrillController&) = delete;

    // The window's load sequence: the start record and the addition sheet,
    // or first the teacher's assignment when one is waiting for the child,
    // else the practice sheet when the parent switched it on and the report
    // holds mistakes to practise.
    void load();
    // Command1: checks the sheet and starts the verdict's blinking.
    void submit();
    void answerEdited(int row, const QString& text);
    // Label11: every right result into its box.
    void fillIn();
    // The window closes, by the child or after the farewell: the exit record.
    // Nothing of the drill runs afterwards.
    void unload();
    // The window moved the focus as the sheet asked.
    void focusTaken() { m_view.sheet.focusFirstAnswer = false; }

    const MainView& view() const { return m_view; }
    const Drill& drill() const { return m_drill; }
    const IntervalTimer& timer(Timer which) const;
    // Whether the report is taking the drill's records, for the parent's
    // windows.
    LostRecords& lostRecords() { return m_lost; }

    // The window shows view() anew.
    std::function<void()> changed;
    // The window closes itself, with its normal unload: ten seconds after the
    // farewell, and when the drill has lasted ten hours.
    std::function<void()> closeWindow;

private:
    struct TimerRow
    {
        Timer purpose;
        const char* designName; // as the window's design numbers them
        int interval;           // milliseconds
        bool enabledAtCreation;
        void (DrillController::*tick)();
    };
    static const std::array<TimerRow, 6> kTimers;

    IntervalTimer& timerOf(Timer which) const;
    void notify();
    // Every record of the report goes through here: one lost is logged by
    // its name and remembered until one is written again.
    void noteRecord(const WriteResult& written, const char* record);
    // The steady clock in whole seconds, which every length of time is
    // measured on; the time of day comes from the wall clock.
    qint32 now() const;

    void blinkTick();
    void endBlinking();
    void holdTick();
    void farewellTick();
    void perehod();
    void complete();
    bool startAssignment();
    bool nextAssignmentSheet();
    bool startPractice();
    void finishPractice();
    void elapsedTick();
    void clockTick();
    void calculatorTick();
    void stopTimers();

    DrillServices m_services;
    ReportLog m_report;
    LostRecords m_lost;
    Drill m_drill;
    bool m_unloaded = false;
    MainView m_view;
    // The steady reading and the second of the day that the two clocks last
    // turned into texts; no reading is -1.
    qint32 m_elapsedShownFor = -1;
    int m_clockShownFor = -1;
    std::array<std::unique_ptr<IntervalTimer>, 6> m_timers;
};

} // namespace cifernok
