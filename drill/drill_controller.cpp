// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill_controller.h"

#include "calculator_watch.h"
#include "elapsed_clock.h"
#include "engine/aimed_examples.h"
#include "engine/exercise_sheet.h"
#include "engine/practice_sheet.h"
#include "platform/interval_timer.h"
#include "platform/program_settings.h"
#include "platform/random_generator.h"
#include "platform/records_log.h"
#include "records/done_assignments.h"
#include "records/hidden_file.h"
#include "records/practice_plan.h"
#include "records/progress_file.h"
#include "records/today_text.h"
#include "report_share.h"
#include "teacher_assignment.h"

namespace cifernok {
namespace {

constexpr qint16 kBlinkTicks = 10;

// The practice looks back a month. The newest part of a report this large
// holds far more than that, and the window's load does not wait for the
// reading of a gigabyte.
constexpr qint64 kPracticeReportRead = qint64(64) << 20;

// A stage solved in fewer seconds than this was too fast to be honest.
qint32 fastStageLimit(Stage solved)
{
    return solved == Stage::Addition || solved == Stage::Subtraction ? 400 : 500;
}

} // namespace

// In the order of Timer, which indexes it.
const std::array<DrillController::TimerRow, 6> DrillController::kTimers{{
    {Timer::Elapsed, "Timer1", 250, true, &DrillController::elapsedTick},
    {Timer::TimeOfDay, "Timer2", 250, true, &DrillController::clockTick},
    {Timer::Blink, "Timer3", 200, false, &DrillController::blinkTick},
    {Timer::Hold, "Timer4", 4000, false, &DrillController::holdTick},
    {Timer::Farewell, "Timer5", 10000, false, &DrillController::farewellTick},
    {Timer::CalculatorWatch, "Timer6", 1000, true, &DrillController::calculatorTick},
}};

DrillController::DrillController(DrillServices services)
    : m_services(std::move(services))
    , m_report(m_services.data, m_services.time)
    , m_lost(m_services.time)
{
    // Every timer exists with its handler before the first one starts.
    for (std::size_t i = 0; i < kTimers.size(); ++i) {
        const TimerRow& row = kTimers[i];
        Q_ASSERT(static_cast<std::size_t>(row.purpose) == i);
        m_timers[i] = m_services.time.createTimer();
        m_timers[i]->setInterval(row.interval);
        m_timers[i]->setHandler([this, tick = row.tick] { (this->*tick)(); });
    }
    for (std::size_t i = 0; i < kTimers.size(); ++i)
        m_timers[i]->setEnabled(kTimers[i].enabledAtCreation);
}

DrillController::~DrillController() = default;

void DrillController::load()
{
    logIfLost(ensureHidden(m_services.data.progressPath()), "hidden progress");
    logIfLost(ensureHidden(m_services.data.reportPath()), "hidden report");
    m_drill.lastCompletion = neverSolvedText();
    m_drill.calculatorSeen = false;
    // Start-up has just read or written the record; should it fail now, the
    // drill still runs and the completion later rewrites only what it reads.
    const ProgressRead read = readProgress(m_services.data);
    if (const auto* record = std::get_if<ProgressRecord>(&read))
        m_drill.lastCompletion = record->lastCompletion;
    noteRecord(m_report.appendProgramStart(), "program start");
    if (m_services.share != nullptr)
        m_services.share->start();
    m_drill.drillStart = now();
    m_drill.stageStart = now();
    m_drill.stage = Stage::Addition;
    if (!startAssignment() && !startPractice())
        m_drill.operation =
            layOutSheet(Stage::Addition, m_view.sheet, m_services.time, m_services.random);
    m_view.lastCompletion = m_drill.lastCompletion;
    notify();
}

// In place of the addition sheet and of the practice sheet: the teacher's
// assignment waiting for this child, a sheet of ten examples at a time.
bool DrillController::startAssignment()
{
    if (m_services.settings == nullptr)
        return false;
    const std::optional<Assignment> assignment =
        pendingAssignment(*m_services.settings, m_services.data);
    if (!assignment)
        return false;
    m_drill.assignmentLeft =
        drawAimedExamples(assignment->kinds, assignment->count, m_services.random);
    if (m_drill.assignmentLeft.empty())
        return false;
    m_drill.assignmentId = assignment->id;
    static_cast<void>(nextAssignmentSheet());
    m_drill.practice = true;
    m_view.practiceVisible = true;
    m_view.practiceTitle = QStringLiteral("Задание учителя");
    noteRecord(m_report.appendAssignmentStart(assignment->kinds), "assignment start");
    return true;
}

// The assignment's next ten examples onto the rows; false when none is left.
bool DrillController::nextAssignmentSheet()
{
    std::vector<AimedExample>& left = m_drill.assignmentLeft;
    if (left.empty())
        return false;
    const auto sheetEnd = left.begin() + std::min<std::ptrdiff_t>(kSheetRows, std::ssize(left));
    m_drill.practiceOperations =
        layOutPracticeSheet(std::span(left.begin(), sheetEnd), m_view.sheet);
    left.erase(left.begin(), sheetEnd);
    return true;
}

// In place of the addition sheet, which follows it: the practice sheet, when
// the parent switched it on and the child's own mistakes come back often
// enough to be worth it.
bool DrillController::startPractice()
{
    if (m_services.settings == nullptr || !m_services.settings->practiceEnabled())
        return false;
    const ReportItems report = m_report.readReportItems(kPracticeReportRead);
    const std::vector<ErrorKind> kinds = practiceKinds(report.text, m_services.time.today());
    if (kinds.empty())
        return false;
    const std::vector<AimedExample> examples =
        drawAimedExamples(kinds, kSheetRows, m_services.random);
    if (examples.empty())
        return false;
    m_drill.practiceOperations = layOutPracticeSheet(examples, m_view.sheet);
    m_drill.practice = true;
    m_view.practiceVisible = true;
    noteRecord(m_report.appendPracticeStart(kinds), "practice start");
    return true;
}

// The practice sheet solved: the drill goes on at addition as designed, the
// addition's time measured from its own sheet. No stage was solved, so no
// fast-stage note.
void DrillController::finishPractice()
{
    if (m_drill.assignmentId) {
        // The next sheet of the assignment comes as the sheets after the
        // first do, with the focus in its first answer.
        if (nextAssignmentSheet()) {
            m_view.sheet.focusFirstAnswer = true;
            return;
        }
        noteRecord(m_report.appendAssignmentDone(), "assignment done");
        // Should the list not take it, the assignment is only set again.
        logIfLost(markAssignmentDone(m_services.data, *m_drill.assignmentId), "assignment done");
        m_drill.assignmentId.reset();
    } else {
        noteRecord(m_report.appendPracticeSolved(), "practice solved");
    }
    m_drill.practice = false;
    m_view.practiceVisible = false;
    m_drill.stageStart = now();
    m_drill.operation =
        layOutAdditionAfterPractice(m_view.sheet, m_services.time, m_services.random);
}

void DrillController::submit()
{
    if (m_unloaded || !m_view.buttonsEnabled || !m_view.buttonsVisible)
        return;
    timerOf(Timer::Blink).setEnabled(false);
    timerOf(Timer::Hold).setEnabled(false);
    m_view.verdictText.clear();
    m_drill.verdict = m_drill.practice ? AnswerCheck(m_view.sheet, m_drill.practiceOperations)
                                       : AnswerCheck(m_view.sheet, m_drill.operation);
    for (const WrongAnswer& wrong : m_drill.verdict.wrongAnswers)
        noteRecord(m_report.appendWrongAnswer(wrong.texts()), "wrong answer");
    m_view.completionVisible = false;
    m_view.verdictTone = m_drill.verdict.tone();
    m_view.verdictHidden = false;
    m_view.verdictText = m_drill.verdict.messageText;
    // A new submission starts the blinking over; the phase goes on.
    timerOf(Timer::Blink).setEnabled(true);
    m_drill.blinkTicks = 0;
    notify();
}

void DrillController::blinkTick()
{
    ++m_drill.blinkTicks;
    if (m_drill.blinkTicks == kBlinkTicks)
        endBlinking();
    if (!m_drill.blinkPhase) {
        m_view.verdictHidden = true;
        m_drill.blinkPhase = true;
    } else {
        m_view.verdictHidden = false;
        m_drill.blinkPhase = false;
        if (m_services.beep)
            m_services.beep();
    }
    notify();
}

// The tenth blink: the verdict holds still, the buttons wait, and a sheet
// solved without an error is cleared for the next one.
void DrillController::endBlinking()
{
    timerOf(Timer::Blink).setEnabled(false);
    timerOf(Timer::Hold).setEnabled(true);
    m_view.buttonsEnabled = false;
    if (m_drill.verdict.errorCount() != 0)
        return;
    // The typed answers stay in the hidden boxes until the next sheet.
    for (SheetRow& row : m_view.sheet.rows) {
        row.first.clear();
        row.second.clear();
        row.sign.clear();
        row.equals.clear();
        row.answerVisible = false;
    }
    m_view.waitVisible = true;
    m_view.pickingVisible = true;
}

void DrillController::holdTick()
{
    m_view.verdictText.clear();
    m_view.completionVisible = true;
    timerOf(Timer::Hold).setEnabled(false);
    m_view.buttonsEnabled = true;
    m_view.waitVisible = false;
    m_view.pickingVisible = false;
    if (m_drill.verdict.errorCount() == 0) {
        if (m_drill.practice)
            finishPractice();
        else
            perehod();
    }
    notify();
}

void DrillController::farewellTick()
{
    if (closeWindow)
        closeWindow();
}

void DrillController::perehod()
{
    const Stage solved = m_drill.stage;
    m_drill.stage = nextStage(m_drill.stage);
    if (now() - m_drill.stageStart < fastStageLimit(solved))
        noteRecord(m_report.appendFastStageNote(solved), "fast stage");
    m_drill.stageStart = now();
    if (m_drill.stage == Stage::AllSolved)
        complete();
    else
        m_drill.operation =
            layOutSheet(m_drill.stage, m_view.sheet, m_services.time, m_services.random);
}

void DrillController::complete()
{
    m_drill.lastCompletion = todayText(m_services.time);
    // Re-reads the record and changes only the date, so a password the parent
    // changed meanwhile stays.
    logIfLost(recordCompletion(m_services.data, m_services.time), "completion date");
    noteRecord(m_report.appendCompletion(), "completion");
    m_view.waitVisible = false;
    m_view.pickingVisible = true;
    m_view.pickingText = QStringLiteral(
        "Ага, так ты оказывается решил все примеры. Ну, чтож - можешь быть свободен до завтра.");
    timerOf(Timer::Farewell).setEnabled(true);
    m_view.buttonsVisible = false;
}

void DrillController::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    stopTimers();
    noteRecord(m_report.appendProgramExit(m_drill.stage == Stage::AllSolved), "program exit");
    if (m_services.share != nullptr)
        m_services.share->finish();
}

void DrillController::elapsedTick()
{
    // Four ticks a second and one new reading: the others have nothing to do.
    const qint32 reading = now();
    if (reading == m_elapsedShownFor)
        return;
    const std::optional<QString> text = cifernok::elapsedTick(reading, m_drill.drillStart);
    if (!text) {
        // Ten hours are up. The drill ends through the window's unload, so
        // the report still gets its exit record.
        if (closeWindow)
            closeWindow();
        return;
    }
    m_elapsedShownFor = reading;
    if (*text == m_view.elapsedText)
        return;
    m_view.elapsedText = *text;
    notify();
}

void DrillController::clockTick()
{
    const QTime time = m_services.time.timeOfDay();
    const int second = time.msecsSinceStartOfDay() / 1000;
    if (second == m_clockShownFor)
        return;
    m_clockShownFor = second;
    QString timeOfDay = timeOfDayDisplay(time);
    if (timeOfDay == m_view.timeOfDay)
        return;
    m_view.timeOfDay = std::move(timeOfDay);
    notify();
}

void DrillController::calculatorTick()
{
    switch (scanForCalculator(m_services.processes, m_drill.calculatorSeen)) {
    case CalculatorEvent::Detected:
        noteRecord(m_report.appendCalculatorDetected(), "calculator detected");
        break;
    case CalculatorEvent::Closed:
        noteRecord(m_report.appendCalculatorClosed(), "calculator closed");
        break;
    case CalculatorEvent::None:
        break;
    }
}

void DrillController::answerEdited(int row, const QString& text)
{
    if (row >= 0 && row < kSheetRows)
        m_view.sheet.rows[static_cast<std::size_t>(row)].answer = text;
}

void DrillController::fillIn()
{
    if (m_drill.practice)
        fillInAnswers(m_view.sheet, m_drill.practiceOperations);
    else
        fillInAnswers(m_view.sheet, m_drill.operation);
    notify();
}

const IntervalTimer& DrillController::timer(Timer which) const
{
    return timerOf(which);
}

IntervalTimer& DrillController::timerOf(Timer which) const
{
    return *m_timers[static_cast<std::size_t>(which)];
}

qint32 DrillController::now() const
{
    return steadyWholeSeconds(m_services.time);
}

void DrillController::stopTimers()
{
    for (const auto& timer : m_timers)
        timer->setEnabled(false);
}

void DrillController::noteRecord(const WriteResult& written, const char* record)
{
    logIfLost(written, record);
    m_lost.note(written);
}

void DrillController::notify()
{
    if (changed)
        changed();
}

} // namespace cifernok
