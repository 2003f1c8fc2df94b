// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/drill_controller.h"
#include "platform/file_attributes.h"
#include "platform/interval_timer.h"
#include "platform/program_settings.h"
#include "platform/random_generator.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/progress_file.h"
#include "support/fake_process_list.h"
#include "support/file_bytes.h"
#include "support/report_text.h"

#include "support/case_names.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace cifernok {
namespace {

using test::PrintTo;

using namespace Qt::Literals::StringLiterals;
using T = DrillController::Timer;

// Two quoted fields in one CRLF-ended line: the last completion, which the window shows, and the
// password. The completion test reads both back from the rewritten file.
const QString kRecord = u"\"ни разу не решены\",\"secret\"\r\n"_s;
// The first run left the report as one empty line.
const QString kStart = u"\r\n\r\nЗапуск программы  5 декабря 2003 г. в 10:00:00\r\n\r\n"_s;

// A drill on a temporary data directory in simulated time, as the main window
// runs it. The window's part is played by the test: it closes when asked.
class DrillTest : public ::testing::Test
{
protected:
    // Derived fixtures change just what they need: MidnightDrill passes another start time,
    // DamagedRecordDrill another record. The record is kept until SetUp() because the ASSERT
    // macros cannot be used in a constructor.
    explicit DrillTest(QTime start = QTime(10, 0), QString record = kRecord)
        : time(QDateTime(QDate(2003, 12, 5), start))
        , m_record(std::move(record))
    {
    }

    // The order matters. Both files must lie on the disk before load() reads them, and closeWindow
    // must be set before any timer can ask for it. Derived constructors have run by now, so the
    // settings and reportBefore they filled in take effect here.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(rewriteBytes(data.progressPath(), toWindows1251(m_record)));
        ASSERT_TRUE(rewriteLines(data.reportPath(), reportBefore));
        // The fixture lends its own clock, random numbers and process list, so a test steers the
        // drill by changing those members. An empty settings optional is handed over as a null
        // pointer.
        drill = std::make_unique<DrillController>(DrillServices{time, random, processes, data,
                                                                [this] { ++beeps; }, nullptr,
                                                                settings ? &*settings : nullptr});
        // Unloading inside the request, as a closing window would, is what puts the exit record
        // into the report before the test looks at it.
        drill->closeWindow = [this] {
            ++closesAsked;
            drill->unload();
        };
        drill->load();
    }

    // Reads the file afresh at each call, so the tests see what really reached the disk, decoded
    // from Windows-1251.
    QString report() const { return fromWindows1251(fileBytes(data.reportPath())); }
    const MainView& view() const { return drill->view(); }
    bool enabled(T timer) const { return drill->timer(timer).isEnabled(); }
    // The verdict's tone while it can be seen, nothing between two blinks.
    std::optional<VerdictTone> shown() const
    {
        // An empty optional equals no tone, so comparing shown() with a tone checks at once that
        // the verdict is visible and that it has this tone.
        if (view().verdictHidden)
            return std::nullopt;
        return view().verdictTone;
    }
    // Moves simulated time on, running the timers that fall due on the way. Fractions of a
    // millisecond are cut off: 0.25 becomes 250 ms.
    void seconds(double s) { time.advance(static_cast<qint64>(s * 1000)); }

    // Fills in the right results, with one wrong row if asked, and submits.
    void submit(int wrongRow = -1)
    {
        // The edit must come after fillIn(), which would otherwise overwrite the wrong answer with
        // the right one. With the default of -1 no row is spoiled and the sheet is free of errors.
        drill->fillIn();
        if (wrongRow >= 0)
            drill->answerEdited(wrongRow, u"-1"_s);
        drill->submit();
    }
    // Solves the current sheet so that the hold ends `after` seconds from now.
    void solveIn(int after)
    {
        // The six seconds are two of blinking and four of hold, so `after` must be at least 6.
        // solveIn(399) waits 393 seconds, submits, and the next sheet appears at second 399.
        seconds(after - 6);
        submit();
        seconds(6);
    }

    QTemporaryDir dir;
    DataDirectory data{dir.path()};
    // What the drill finds before its load; the first run left the report
    // as one empty line, and no settings is the practice switched off.
    QStringList reportBefore{QString()};
    std::optional<ProgramSettings> settings;
    SimulatedTime time;
    // A fixed seed gives the same exercises on each run, so a failure can be repeated.
    RandomGenerator random{20031205};
    ScriptedProcessList processes;
    int beeps = 0;
    int closesAsked = 0;
    // Declared after the members lent to it, so it is destroyed before them and does not outlive
    // its clock or data directory.
    std::unique_ptr<DrillController> drill;

private:
    QString m_record;
};

TEST_F(DrillTest, AnIdleDrillTellsTheWindowOnlyOfChangedTexts)
{
    // Lets the start-up settle, so that the hook below counts the notices of a steadily running
    // drill alone.
    seconds(1);
    // Both texts are copied at each notice, because the view goes on changing afterwards.
    struct Shown
    {
        QString elapsed;
        QString timeOfDay;
    };
    std::vector<Shown> told;
    // The elapsed time is rounded to whole seconds and the time of day is cut to them, so the two
    // texts change on different ticks. Ten changes of each in ten seconds make twenty notices, not
    // ten.
    drill->changed = [&] { told.push_back({view().elapsedText, view().timeOfDay}); };
    seconds(10);
    // Eighty ticks of the two clocks; one new text a second each.
    EXPECT_EQ(told.size(), 20u);
    // Starts at 1 because each notice is compared with the one before it. A notice with both texts
    // unchanged would be a needless repaint.
    for (std::size_t i = 1; i < told.size(); ++i) {
        EXPECT_TRUE(told[i].elapsed != told[i - 1].elapsed ||
                    told[i].timeOfDay != told[i - 1].timeOfDay)
            << i;
    }
}

TEST_F(DrillTest, ANormalStartWritesTheStartRecordAndLaysOutTheAdditionSheet)
{
    EXPECT_EQ(report(), kStart);
    EXPECT_EQ(view().lastCompletion, u"ни разу не решены"_s);
    EXPECT_EQ(drill->drill().stage, Stage::Addition);
    EXPECT_EQ(drill->drill().operation, Operation::Addition);
    // The start is kept on the steady clock, not as a time of day. No simulated time has passed
    // since the load, so both readings must agree.
    EXPECT_EQ(drill->drill().drillStart, steadyWholeSeconds(time));
    EXPECT_FALSE(view().sheet.rows[0].first.isEmpty());
    // The first sheet leaves the focus alone, while the sheets that follow a solved one ask for
    // it.
    EXPECT_FALSE(view().sheet.focusFirstAnswer);
    EXPECT_TRUE(fileAttributes(data.progressPath()) & FileAttribute::Hidden);
    EXPECT_TRUE(fileAttributes(data.reportPath()) & FileAttribute::Hidden);
}

TEST_F(DrillTest, TheClocksTickFromTheLoadOn)
{
    // A quarter of a second is enough for the first tick of both clocks, and still reads as zero
    // seconds on each.
    seconds(0.25);
    EXPECT_EQ(view().elapsedText, u" 00 секунд"_s);
    EXPECT_EQ(view().timeOfDay, u"10:00:00"_s);
    // 75.25 seconds have now passed, which round to 75, that is 1 minute 15 seconds.
    seconds(75);
    EXPECT_EQ(view().elapsedText, u" 1 минуту 15 секунд"_s);
    EXPECT_EQ(view().timeOfDay, u"10:01:15"_s);
}

TEST_F(DrillTest, OneWrongAnswerBlinksRedFiveTimesThenKeepsTheSheet)
{
    // A copy, not a reference: the comparison at the end needs the sheet as it was before the
    // verdict.
    const ExerciseSheet before = view().sheet;
    submit(3);
    EXPECT_EQ(view().verdictText,
              u"Допушена 1 ошибка.\r\nПроверяйте примеры и исправляйте ошибки."_s);
    EXPECT_EQ(shown(), VerdictTone::Errors);
    EXPECT_FALSE(view().completionVisible);

    // The blink ticks every 0.2 seconds. Odd ticks hide the verdict, even ticks show it again with
    // a beep.
    seconds(0.2);
    EXPECT_TRUE(view().verdictHidden) << "the first tick hides it";
    // At 1.9 seconds nine ticks have run, four of them showing ones. The tenth, at 2.0 seconds,
    // gives the fifth beep, stops the blink and starts the hold.
    seconds(1.7);
    EXPECT_EQ(beeps, 4);
    seconds(0.1);
    EXPECT_EQ(beeps, 5);
    EXPECT_EQ(shown(), VerdictTone::Errors) << "it ends visible";
    EXPECT_FALSE(enabled(T::Blink));
    EXPECT_TRUE(enabled(T::Hold));
    EXPECT_FALSE(view().buttonsEnabled);

    // The hold lasts four seconds from the end of the blink, so the buttons are still off at 5.9
    // seconds and come back at 6.0.
    seconds(3.9);
    EXPECT_FALSE(view().buttonsEnabled);
    seconds(0.1);
    EXPECT_TRUE(view().buttonsEnabled);
    EXPECT_TRUE(view().verdictText.isEmpty());
    EXPECT_TRUE(view().completionVisible);
    EXPECT_FALSE(enabled(T::Hold));
    EXPECT_EQ(drill->drill().stage, Stage::Addition);
    EXPECT_EQ(view().sheet.rows[0].first, before.rows[0].first);
    // The typed answer stays in its box, so the pupil can find and correct it on the same sheet.
    EXPECT_EQ(view().sheet.rows[3].answer, u"-1"_s);
    EXPECT_EQ(beeps, 5);
}

TEST_F(DrillTest, TheWrongAnswerGoesToTheReportAsItWasTyped)
{
    submit(3);
    const QStringList lines = report().split(u"\r\n"_s);
    // kStart splits into five pieces, the last of them empty. One more line makes six, with the
    // wrong answer at index 4 and the empty piece after its CRLF at the end.
    ASSERT_EQ(lines.size(), 6) << report().toStdString();
    EXPECT_TRUE(lines[4].contains(u"-1"_s)) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].startsWith(u' '));
}

TEST_F(DrillTest, AnErrorFreeSheetEmptiesTheRowsThenBringsTheNextStage)
{
    submit();
    EXPECT_EQ(shown(), VerdictTone::Solved);
    // The rows must outlast the blinking: they are still filled at 1.8 seconds and emptied when
    // the blink ends at 2.0.
    seconds(1.8);
    EXPECT_FALSE(view().sheet.rows[0].first.isEmpty());
    seconds(0.2);
    for (const SheetRow& row : view().sheet.rows) {
        EXPECT_TRUE(row.first.isEmpty() && row.second.isEmpty() && row.sign.isEmpty() &&
                    row.equals.isEmpty());
        EXPECT_FALSE(row.answerVisible);
        // Emptying the rows hides the answer boxes without clearing them. They are cleared when
        // the next sheet is laid out, as the loop further down checks.
        EXPECT_FALSE(row.answer.isEmpty()) << "the answers stay in the hidden boxes";
    }
    EXPECT_TRUE(view().waitVisible);
    EXPECT_TRUE(view().pickingVisible);

    // The end of the hold, six seconds after the submission, is the moment the stage moves on and
    // the messages about picking new exercises go away.
    seconds(4);
    EXPECT_EQ(drill->drill().stage, Stage::Subtraction);
    EXPECT_EQ(drill->drill().operation, Operation::Subtraction);
    EXPECT_FALSE(view().waitVisible);
    EXPECT_FALSE(view().pickingVisible);
    EXPECT_TRUE(view().sheet.focusFirstAnswer);
    for (const SheetRow& row : view().sheet.rows) {
        EXPECT_EQ(row.sign, u"-"_s);
        EXPECT_TRUE(row.answer.isEmpty());
        EXPECT_TRUE(row.answerVisible);
    }
}

TEST_F(DrillTest, ResubmittingWhileBlinkingRestartsTheCycleAndCarriesThePhase)
{
    submit(1);
    seconds(0.6); // hidden, shown, hidden: the next tick would show it
    EXPECT_EQ(beeps, 1);
    // A second submission is accepted here because the hold has not begun. It shows the verdict at
    // once and starts a new count of ten ticks, but keeps the phase of the old cycle.
    submit(1);
    EXPECT_FALSE(enabled(T::Hold));
    seconds(0.1);
    EXPECT_EQ(shown(), VerdictTone::Errors) << "a full interval before the first tick";
    seconds(0.1);
    EXPECT_EQ(beeps, 2) << "the first tick of the new cycle shows it with a beep";
    // With the phase carried over, odd ticks show and even ticks hide. Ten ticks give five more
    // beeps, six in all, and the last tick, at two seconds, leaves the verdict hidden.
    seconds(1.8);
    EXPECT_EQ(beeps, 6);
    EXPECT_TRUE(view().verdictHidden) << "it ends hidden";
    seconds(3.9);
    EXPECT_TRUE(view().verdictHidden);
    EXPECT_FALSE(view().buttonsEnabled);
}

TEST_F(DrillTest, NothingCanBeSubmittedDuringTheHold)
{
    submit(1);
    // Two seconds bring the drill to the start of the hold. Earlier, during the blinking, a new
    // submission would still be taken.
    seconds(2);
    // An accepted submission of this sheet would add another wrong-answer line, so an unchanged
    // line count shows that the call did nothing.
    const int lines = report().count(u"\r\n"_s);
    drill->submit();
    EXPECT_EQ(report().count(u"\r\n"_s), lines);
    EXPECT_TRUE(enabled(T::Hold));
}

struct StageTime
{
    Stage stage;
    // Counted from the appearance of the sheet to the end of the hold after its solution, as
    // solveIn() takes it.
    int seconds;
    bool noted;
    // Where a note is expected, this is text it must contain. Where none is, it is the bare word
    // for the operation, so that a note in any wording would fail the case.
    const char16_t* noteLine;
};

class StageTimes : public DrillTest, public ::testing::WithParamInterface<StageTime>
{
};

TEST_P(StageTimes, AreNotedOnlyBelowTheLimit)
{
    // Reaches the wanted stage at 600 seconds a sheet. That is above both limits of 400 and 500,
    // so the earlier stages leave no note of their own, which the assertion after the loop
    // confirms.
    while (drill->drill().stage != GetParam().stage)
        solveIn(600);
    ASSERT_FALSE(report().contains(u"калькулятор"_s));
    solveIn(GetParam().seconds);
    EXPECT_EQ(report().contains(QString::fromUtf16(GetParam().noteLine)), GetParam().noted)
        << report().toStdString();
}

// Each stage is tried one second below its limit and exactly on it: 400 seconds for addition and
// subtraction, 500 for multiplication and division. The limit itself no longer counts as fast.
INSTANTIATE_TEST_SUITE_P(
    Limits, StageTimes,
    ::testing::Values(
        StageTime{Stage::Addition, 399, true,
                  u"\r\n\r\nОдно из двух: или решал вундеркинд,\r\nили при решении примеров на "
                  u"сложение\r\nиспользовался калькулятор\r\n\r\n"},
        StageTime{Stage::Addition, 400, false, u"сложение"},
        StageTime{Stage::Subtraction, 399, true, u"примеров на вычитание\r\n"},
        StageTime{Stage::Subtraction, 400, false, u"вычитание"},
        StageTime{Stage::Multiplication, 499, true,
                  u"\r\n\r\nОбнаружена попытка обмана !!!\r\nПри решении примеров на "
                  u"умножение\r\nиспользовался калькулятор\r\n\r\n"},
        StageTime{Stage::Multiplication, 500, false, u"умножение"},
        StageTime{Stage::Division, 499, true, u"При решении примеров на деление\r\n"},
        StageTime{Stage::Division, 500, false, u"деление"}));

class WholeDrill : public DrillTest
{
protected:
    void SetUp() override
    {
        // The base must run first, since it creates the drill. Four sheets of 600 seconds then
        // take 40 minutes, so the last one is finished at 10:40:00.
        DrillTest::SetUp();
        for (int stage = 0; stage < 4; ++stage)
            solveIn(600);
    }
};

TEST_F(WholeDrill, RecordsTheCompletionAndSaysGoodbye)
{
    EXPECT_EQ(drill->drill().stage, Stage::AllSolved);
    EXPECT_TRUE(report().endsWith(u"Все примеры решены правильно в 10:40:00\r\n"_s))
        << report().toStdString();
    const ProgressRead read = readProgress(data);
    ASSERT_TRUE(std::holds_alternative<ProgressRecord>(read));
    const auto& record = std::get<ProgressRecord>(read);
    // A one-digit day is padded with a space, hence the blank at the front.
    EXPECT_EQ(record.lastCompletion, u" 5 декабря 2003 г."_s);
    // Writing the new completion date must carry the password over, or the parent would lose it
    // with the first solved drill.
    EXPECT_TRUE(passwordMatches(record.passwordField, u"secret"));
    EXPECT_EQ(drill->drill().lastCompletion, u" 5 декабря 2003 г."_s);
    // The drill's state has the new date while the window's text stays as it was read at the
    // start.
    EXPECT_EQ(view().lastCompletion, u"ни разу не решены"_s) << "Label10 keeps its text";

    EXPECT_FALSE(view().waitVisible);
    // The label that announces the picking of exercises now carries the farewell, so it is visible
    // although the waiting message is not.
    EXPECT_TRUE(view().pickingVisible);
    EXPECT_EQ(view().pickingText, u"Ага, так ты оказывается решил все примеры. Ну, чтож - можешь "
                                  u"быть свободен до завтра."_s);
    EXPECT_FALSE(view().buttonsVisible);
    EXPECT_TRUE(view().sheet.rows[0].first.isEmpty());
}

TEST_F(WholeDrill, ClosesTenSecondsLaterWithTheExitRecord)
{
    // The farewell lasts ten seconds from the end of the last hold, which puts the exit at
    // 10:40:10.
    seconds(9.9);
    EXPECT_EQ(closesAsked, 0);
    seconds(0.1);
    EXPECT_EQ(closesAsked, 1);
    EXPECT_TRUE(report().endsWith(u"Все примеры решены правильно в 10:40:00\r\n\r\nВыход из "
                                  u"программы в 10:40:10\r\n\r\n"
                                  u"--------------------------------------------------\r\n"_s))
        << report().toStdString();
    EXPECT_FALSE(report().contains(u"Примеры решены не все"_s));
    // A further minute shows that the request to close is made once and not repeated by a timer
    // left running.
    seconds(60);
    EXPECT_EQ(closesAsked, 1);
}

TEST_F(WholeDrill, ClosingDuringTheFarewellWritesOneExitRecord)
{
    seconds(5);
    // The second call must change nothing: one exit record is expected from both. They come
    // straight from the test and not through closeWindow, so closesAsked stays at 0.
    drill->unload();
    drill->unload();
    seconds(20);
    EXPECT_EQ(closesAsked, 0) << "Timer5 never fires after the unload";
    EXPECT_EQ(report().count(u"Выход из программы"_s), 1);
    EXPECT_FALSE(report().contains(u"Примеры решены не все"_s));
}

TEST_F(DrillTest, ClosingDuringTheHoldOfASolvedSheetLeavesTheStage)
{
    submit();
    // One second into the hold. The sheet is already judged free of errors, but the stage moves on
    // only when the hold ends, and the unload stops that timer.
    seconds(3);
    drill->unload();
    seconds(10);
    EXPECT_EQ(drill->drill().stage, Stage::Addition);
    // The closing line goes by the stage reached, so a drill left here counts as not all solved.
    EXPECT_TRUE(report().endsWith(u"\r\nПримеры решены не все\r\n\r\nВыход из программы в "
                                  u"10:00:03\r\n\r\n"
                                  u"--------------------------------------------------\r\n"_s))
        << report().toStdString();
}

TEST_F(DrillTest, TenHoursCloseTheWindowWithItsExitRecord)
{
    // Readings round to the nearest second: 35999.5 seconds already read as ten hours.
    seconds(35999.25);
    EXPECT_EQ(view().elapsedText, u" 9 часов 59 минут 59 секунд"_s);
    EXPECT_EQ(closesAsked, 0);
    // The tick at 35999.5 seconds rounds to 36000 and closes the window. The exit record still
    // says 19:59:59, because the time of day is cut to whole seconds and not rounded.
    seconds(0.25);
    EXPECT_EQ(closesAsked, 1);
    EXPECT_TRUE(report().endsWith(u"\r\nПримеры решены не все\r\n\r\nВыход из программы в "
                                  u"19:59:59\r\n\r\n"
                                  u"--------------------------------------------------\r\n"_s))
        << report().toStdString();
    seconds(10);
    EXPECT_EQ(closesAsked, 1) << "nothing of the drill runs after the unload";
}

// The time of day may jump while a drill runs: a change to or from summer
// time, a network time step, a parent setting the clock. The drill's times are
// real time and do not jump with it; the time of day shown and written does.
struct WallClockJump
{
    // Becomes part of the test's name through test::byName.
    const char* name;
    // Signed: a negative step sets the clock back.
    int seconds;
    const char16_t* timeOfDayAfterEightSeconds;
    const char16_t* exitAfterTenHours;
};

class WallClockJumps : public DrillTest, public ::testing::WithParamInterface<WallClockJump>
{
protected:
    void jump() { time.setNow(time.now().addSecs(GetParam().seconds)); }
};

TEST_P(WallClockJumps, NeitherEndTheDrillNorHideAFastStage)
{
    // The jump falls inside the stage, between second 1 and second 8. Timed by the wall clock, a
    // step of an hour forward would give 3608 seconds and hide the fast stage, and twelve hours
    // would end the drill.
    seconds(1);
    jump();
    solveIn(7);
    EXPECT_EQ(closesAsked, 0);
    EXPECT_EQ(drill->drill().stage, Stage::Subtraction);
    EXPECT_TRUE(report().contains(u"примеров на сложение"_s)) << report().toStdString();
    EXPECT_EQ(view().elapsedText, u" 8 секунд"_s);
    EXPECT_EQ(view().timeOfDay, QString::fromUtf16(GetParam().timeOfDayAfterEightSeconds));
}

TEST_P(WallClockJumps, LeaveTheEndAtTenRealHours)
{
    // The jump comes halfway. The two halves add up to 35999.25 real seconds, a quarter of a
    // second short of the tick that ends the drill, whatever the wall clock says by then.
    seconds(5 * 3600);
    jump();
    seconds(5 * 3600 - 0.75);
    EXPECT_EQ(view().elapsedText, u" 9 часов 59 минут 59 секунд"_s);
    EXPECT_EQ(closesAsked, 0);
    seconds(0.25);
    EXPECT_EQ(closesAsked, 1);
    EXPECT_TRUE(report().endsWith(
        u"Выход из программы в "_s + QString::fromUtf16(GetParam().exitAfterTenHours) +
        u"\r\n\r\n--------------------------------------------------\r\n"_s))
        << report().toStdString();
}

// The expected times are the undisturbed ones moved by the step: 10:00:08 less an hour is
// 09:00:08, and 19:59:59 plus twelve hours runs past midnight to 07:59:59.
INSTANTIATE_TEST_SUITE_P(
    Steps, WallClockJumps,
    ::testing::Values(WallClockJump{"BackAnHour", -3600, u"09:00:08", u"18:59:59"},
                      WallClockJump{"ForwardAnHour", 3600, u"11:00:08", u"20:59:59"},
                      WallClockJump{"ForwardTwelveHours", 12 * 3600, u"22:00:08", u"07:59:59"}),
    test::byName);

TEST_F(DrillTest, ACalculatorIsNotedOnceAndItsClosingOnce)
{
    processes.setNames({u"init"_s, u"bash"_s});
    // The processes are looked at once a second, so a change is stamped with the next check: a
    // start at second 3 is noted at 10:00:04, a close at second 8 at 10:00:09. The checks in
    // between find the calculator still running and add nothing.
    seconds(3);
    processes.start(u"calc.exe"_s);
    seconds(5);
    processes.close(u"calc.exe"_s);
    seconds(1);
    EXPECT_EQ(report(), kStart + u"\r\nОбнаружена попытка обмана !!! в 10:00:04\r\nПри решении "
                                 u"примеров используется калькулятор\r\n\r\n"
                                 u"Калькулятор закрыт в 10:00:09\r\n"_s);
}

// What keeps the report from taking records, how it is put right, and the
// parent's words for it.
struct ReportFault
{
    const char* name;
    // Both steps take the report's path and return whether they worked, so the test can stop at a
    // fault that was not really made or mended.
    std::function<bool(const QString&)> make;
    std::function<bool(const QString&)> mend;
    // A function, so that the system's error text is fetched when the test compares it and not
    // while the table is being built.
    std::function<QString()> reason;
};

const ReportFault kReportFaults[] = {
    // Its owner may not write it: refused for root too.
    {"ReadOnly",
     [](const QString& path) {
         return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther);
     },
     [](const QString& path) {
         return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
     },
     [] { return QString::fromLocal8Bit(std::strerror(EACCES)); }},
    {"DirectoryInItsPlace",
     [](const QString& path) { return QFile::remove(path) && QDir().mkdir(path); },
     [](const QString& path) {
         // The faulty step removed the old report, so mending leaves an empty file here, while the
         // read-only case still has its earlier records.
         QFile report(path);
         return QDir().rmdir(path) && report.open(QIODevice::WriteOnly);
     },
     [] { return u"на его месте не обычный файл"_s; }},
};

class LostRecordsDrill : public DrillTest, public testing::WithParamInterface<ReportFault>
{
};

TEST_P(LostRecordsDrill, RemembersTheFirstLostUntilARecordIsWrittenAgain)
{
    const ReportFault& fault = GetParam();
    int told = 0;
    // Set after the load, so it counts the changes from here on: one when the loss begins and one
    // when it is over.
    drill->lostRecords().changed = [&] { ++told; };
    EXPECT_FALSE(drill->lostRecords().loss()) << "the start record was written";

    ASSERT_TRUE(fault.make(data.reportPath()));
    seconds(5);
    // The wrong row gives the drill something to write. This is the first record since the fault,
    // hence the loss dated 10:00:05.
    submit(0);
    ASSERT_TRUE(drill->lostRecords().loss());
    EXPECT_EQ(drill->lostRecords().loss()->since, u"10:00:05"_s);
    EXPECT_EQ(drill->lostRecords().loss()->reason, fault.reason());
    EXPECT_EQ(told, 1);

    // Later losses keep the first one's time.
    seconds(7);
    submit(1);
    ASSERT_TRUE(drill->lostRecords().loss());
    EXPECT_EQ(drill->lostRecords().loss()->since, u"10:00:05"_s);
    EXPECT_EQ(told, 1);

    ASSERT_TRUE(fault.mend(data.reportPath()));
    // Taken after the mending, because the two faults leave different contents behind. What
    // follows must be added to this text.
    const QString mended = report();
    seconds(7);
    submit(2);
    EXPECT_FALSE(drill->lostRecords().loss());
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(report().startsWith(mended));
    // Exactly one line more: the two records lost in the meantime are not written afterwards.
    EXPECT_EQ(report().count(u"\r\n"_s), mended.count(u"\r\n"_s) + 1)
        << "the last wrong answer alone is added";
}

INSTANTIATE_TEST_SUITE_P(Faults, LostRecordsDrill, testing::ValuesIn(kReportFaults), test::byName);

class MidnightDrill : public DrillTest
{
protected:
    MidnightDrill()
        : DrillTest(QTime(23, 59))
    {
    }
};

TEST_F(MidnightDrill, GoesOnPastMidnightAndMeasuresTheStageRight)
{
    // Two minutes from 23:59 lead into the next day. A duration taken from the time of day would
    // turn negative here.
    seconds(120);
    EXPECT_EQ(view().elapsedText, u" 2 минуты 00 секунд"_s);
    EXPECT_EQ(closesAsked, 0);
    // Together with the two minutes before, the addition took 420 seconds, just above its limit of
    // 400.
    solveIn(300);
    EXPECT_EQ(drill->drill().stage, Stage::Subtraction);
    EXPECT_FALSE(report().contains(u"сложение"_s)) << "420 seconds of addition are not fast";
}

} // namespace
} // namespace cifernok

namespace cifernok {
namespace {

// The record was damaged between the start-up read and the main window's.
class DamagedRecordDrill : public DrillTest
{
protected:
    // The record holds a date but has no password field, so it cannot be read as a whole.
    DamagedRecordDrill()
        : DrillTest(QTime(10, 0), u"\" 4 декабря 2003 г.\""_s)
    {
    }
};

TEST_F(DamagedRecordDrill, StillRecordsTheCompletionInTheReportButInventsNoPassword)
{
    // The date in the damaged record is not used; the window shows the text for a drill that was
    // never solved.
    EXPECT_EQ(view().lastCompletion, u"ни разу не решены"_s);
    for (int stage = 0; stage < 4; ++stage)
        solveIn(600);
    EXPECT_EQ(drill->drill().stage, Stage::AllSolved);
    EXPECT_TRUE(report().endsWith(u"Все примеры решены правильно в 10:40:00\r\n"_s));
    // Compared byte for byte: with no password to carry over, the completion is not written to
    // this file at all.
    EXPECT_EQ(fileBytes(data.progressPath()), toWindows1251(u"\" 4 декабря 2003 г.\""_s))
        << "the record is left as it was";
}

} // namespace
} // namespace cifernok

namespace cifernok {
namespace {

using test::wrongLine;

// The right sum is 202.356. The fractions .456 and .9 make 1.356, and without that carried 1 the
// whole parts give 201, so the answer is one too small.
const QString kCarryLost = wrongLine(u" 123.456"_s, u'+', u" 78.9"_s, u"201.356"_s, u" 202.356"_s);
// 7.5 less 2.5 is 5, but the answer given is 10, the sum of the same numbers.
const QString kAddedInstead = wrongLine(u" 7.5"_s, u'-', u" 2.5"_s, u"10"_s, u" 5"_s);

// A run of the day before with the wrong answers given.
QStringList runBefore(const QStringList& wrongLines)
{
    // The first empty line stands for the one the first run leaves, the second opens the start
    // record. The order of lines must match what the drill itself writes, since it searches this
    // text for mistakes.
    QStringList lines{QString(), QString(), u"Запуск программы  4 декабря 2003 г. в 10:00:00"_s,
                      QString()};
    lines += wrongLines;
    lines << QString() << u"Примеры решены не все"_s << QString()
          << u"Выход из программы в 10:30:00"_s << QString() << QString(50, u'-');
    return lines;
}

// Four lost carries and three mixed-up operations. Three of a kind are enough to be practised; the
// TwoOfAKind case below shows that two are not.
const QStringList kMistakesToPractise = runBefore(
    {kCarryLost, kAddedInstead, kCarryLost, kAddedInstead, kCarryLost, kAddedInstead, kCarryLost});

// The report's text before this drill, as the file holds it.
QString textOf(const QStringList& lines)
{
    // join() puts CRLF between the lines only, so the last line needs its own.
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

// One CRLF shorter than kStart, whose first one belongs to the empty line already in the file.
// todaysReport() cuts such earlier text away.
const QString kTodaysStart = u"\r\nЗапуск программы  5 декабря 2003 г. в 10:00:00\r\n\r\n"_s;
const QString kPracticeLine =
    u"Работа над ошибками: ошибка при переносе, перепутано действие в 10:00:00\r\n"_s;

// The parent switched the practice on; the report holds mistakes to practise
// unless the case says otherwise.
class PracticeDrill : public DrillTest
{
protected:
    // Runs before SetUp(), which hands the settings to the drill and writes reportBefore to the
    // disk. EXPECT is used because ASSERT cannot return from a constructor.
    explicit PracticeDrill(QStringList before = kMistakesToPractise, bool enabled = true)
    {
        settings.emplace(dir.filePath(u"cifernok.conf"_s));
        EXPECT_TRUE(settings->setPracticeEnabled(enabled));
        reportBefore = std::move(before);
    }

    // Relies on the drill adding to the report without touching the earlier text. Both sides are
    // decoded strings, so the length counts characters and not bytes.
    QString todaysReport() const { return report().mid(textOf(reportBefore).size()); }
    // The first row whose operation is not addition, where there is one.
    int rowOtherThanAddition() const
    {
        // A row with another sign shows that the report uses the row's own operation. If all rows
        // were additions, row 0 would serve.
        for (int i = 0; i < kSheetRows; ++i) {
            if (drill->drill().practiceOperations[std::size_t(i)] != Operation::Addition)
                return i;
        }
        return 0;
    }
};

TEST_F(PracticeDrill, OpensWithThePracticeSheetBeforeTheAddition)
{
    EXPECT_EQ(todaysReport(), kTodaysStart + kPracticeLine);
    EXPECT_TRUE(drill->drill().practice);
    EXPECT_TRUE(view().practiceVisible);
    EXPECT_EQ(drill->drill().stage, Stage::Addition) << "a practice sheet is no stage";
    const RowOperations& operations = drill->drill().practiceOperations;
    for (std::size_t i = 0; i < view().sheet.rows.size(); ++i) {
        const SheetRow& row = view().sheet.rows[i];
        EXPECT_FALSE(row.first.isEmpty()) << i;
        EXPECT_FALSE(row.second.isEmpty()) << i;
        EXPECT_EQ(row.sign, signText(operations[i])) << i;
        EXPECT_TRUE(row.answer.isEmpty() && row.answerVisible) << i;
    }
    // A mixed-up operation cannot be practised on a sheet of additions alone, so at least one row
    // must differ.
    EXPECT_NE(std::count(operations.begin(), operations.end(), Operation::Addition), kSheetRows)
        << "a sheet aimed at a mixed-up operation mixes them";
    EXPECT_FALSE(view().sheet.focusFirstAnswer) << "the first sheet, as the design's";
}

// The practice sheet's check, blink, beeps and hold are any sheet's; a wrong
// row keeps the sheet as a normal sheet's does, with the answers typed.
TEST_F(PracticeDrill, AWrongRowIsReportedByItsOwnSignAndKeepsTheSheet)
{
    const ExerciseSheet before = view().sheet;
    const int wrong = rowOtherThanAddition();
    submit(wrong);
    EXPECT_EQ(view().verdictText,
              u"Допушена 1 ошибка.\r\nПроверяйте примеры и исправляйте ошибки."_s);
    seconds(2);
    EXPECT_EQ(beeps, 5);
    seconds(4);
    EXPECT_TRUE(view().buttonsEnabled);
    EXPECT_TRUE(drill->drill().practice);
    EXPECT_TRUE(view().practiceVisible);
    for (std::size_t i = 0; i < view().sheet.rows.size(); ++i) {
        EXPECT_EQ(view().sheet.rows[i].first, before.rows[i].first) << i;
        EXPECT_EQ(view().sheet.rows[i].sign, before.rows[i].sign) << i;
    }
    EXPECT_EQ(view().sheet.rows[std::size_t(wrong)].answer, u"-1"_s);

    const QStringList lines = todaysReport().split(u"\r\n"_s);
    // The start record and the practice line split into five pieces, the last of them empty. The
    // wrong answer makes six and stands at index 4.
    ASSERT_EQ(lines.size(), 6) << todaysReport().toStdString();
    const SheetRow& row = before.rows[std::size_t(wrong)];
    // Fixed columns: the sign is the character at index 12 and the answer starts at index 23, with
    // a space after it that shows nothing else follows -1.
    EXPECT_EQ(lines[4].mid(12, 1), row.sign) << lines[4].toStdString();
    EXPECT_EQ(lines[4].mid(23, 3), u"-1 "_s) << "in the answer's column";
    EXPECT_FALSE(report().contains(u"выполнена"_s));
}

TEST_F(PracticeDrill, SolvedItLeadsToTheAdditionAsDesigned)
{
    submit(rowOtherThanAddition());
    seconds(6);
    // Kept as the base for an exact comparison later, so that any unexpected extra line would
    // show.
    const QString withWrongAnswer = todaysReport();
    seconds(20);
    submit();
    seconds(2);
    EXPECT_TRUE(view().waitVisible && view().pickingVisible);
    EXPECT_TRUE(view().sheet.rows[0].first.isEmpty());
    seconds(4);
    // Six seconds for the wrong try, twenty of waiting and six for the right one end the practice
    // at 10:00:32. The limit for a fast addition does not apply to it.
    EXPECT_EQ(todaysReport(), withWrongAnswer + u"Работа над ошибками выполнена в 10:00:32\r\n"_s)
        << "no fast-stage note after 32 seconds";
    EXPECT_FALSE(drill->drill().practice);
    EXPECT_FALSE(view().practiceVisible);
    EXPECT_EQ(drill->drill().stage, Stage::Addition);
    EXPECT_EQ(drill->drill().operation, Operation::Addition);
    EXPECT_FALSE(view().waitVisible || view().pickingVisible);
    for (const SheetRow& row : view().sheet.rows) {
        EXPECT_FALSE(row.first.isEmpty());
        EXPECT_EQ(row.sign, u"+"_s);
        EXPECT_EQ(row.equals, u"="_s);
        EXPECT_TRUE(row.answer.isEmpty() && row.answerVisible);
    }
    EXPECT_TRUE(view().sheet.focusFirstAnswer);
}

// The elapsed time counts from the window's load, the practice included; the
// addition's time from its own sheet, so a practice cannot hide a fast one.
TEST_F(PracticeDrill, TheAdditionIsTimedFromItsOwnSheet)
{
    solveIn(600);
    EXPECT_EQ(view().elapsedText, u" 10 минут 00 секунд"_s);
    // The addition ends 999 seconds after the load but 399 after its own sheet appeared. The note
    // below proves that the second figure is the one measured.
    solveIn(399);
    EXPECT_EQ(drill->drill().stage, Stage::Subtraction);
    EXPECT_TRUE(report().contains(u"или при решении примеров на сложение"_s));
}

TEST_F(PracticeDrill, ClosingDuringItCountsTheFourStagesUnsolved)
{
    // The practice sheet is still open, with no stage solved, so the closing lines are those of an
    // unfinished drill.
    seconds(3);
    drill->unload();
    EXPECT_EQ(todaysReport(), kTodaysStart + kPracticeLine +
                                  u"\r\nПримеры решены не все\r\n\r\nВыход из программы в "
                                  u"10:00:03\r\n\r\n"
                                  u"--------------------------------------------------\r\n"_s);
}

TEST_F(PracticeDrill, AfterItTheFourStagesCompleteTheDrill)
{
    // Five sheets: the practice and the four stages. At 600 seconds each, the practice ends at
    // 10:10:00 and the last stage at 10:50:00.
    for (int sheet = 0; sheet < 5; ++sheet)
        solveIn(600);
    EXPECT_EQ(drill->drill().stage, Stage::AllSolved);
    seconds(10);
    EXPECT_EQ(closesAsked, 1);
    EXPECT_TRUE(todaysReport().startsWith(kTodaysStart + kPracticeLine +
                                          u"Работа над ошибками выполнена в 10:10:00\r\n"_s));
    EXPECT_TRUE(
        todaysReport().endsWith(u"Все примеры решены правильно в 10:50:00\r\n\r\nВыход "
                                u"из программы в 10:50:10\r\n\r\n"
                                u"--------------------------------------------------\r\n"_s))
        << todaysReport().toStdString();
    EXPECT_FALSE(todaysReport().contains(u"Примеры решены не все"_s));
    // The words occur in the line that opens the practice and in the one that reports it done. A
    // second practice would raise the count.
    EXPECT_EQ(report().count(u"Работа над ошибками"_s), 2) << "the practice comes once a start";
}

// Without the switch, or without mistakes that come back often enough, the
// start is the design's: the addition sheet over the designed rows, and no
// line of the practice.
struct NoPractice
{
    const char* name;
    QStringList before;
    bool enabled;
};

class StartsWithoutPractice : public PracticeDrill, public testing::WithParamInterface<NoPractice>
{
protected:
    // GetParam() may be used here because googletest sets the parameter before it constructs the
    // fixture.
    StartsWithoutPractice()
        : PracticeDrill(GetParam().before, GetParam().enabled)
    {
    }
};

TEST_P(StartsWithoutPractice, LaysOutTheAdditionAsDesigned)
{
    // Equality with the bare start record also rules out a practice line.
    EXPECT_EQ(todaysReport(), kTodaysStart);
    EXPECT_FALSE(drill->drill().practice);
    EXPECT_FALSE(view().practiceVisible);
    EXPECT_EQ(drill->drill().operation, Operation::Addition);
    for (const SheetRow& row : view().sheet.rows)
        EXPECT_EQ(row.sign, u"+"_s);
    EXPECT_FALSE(view().sheet.focusFirstAnswer);
}

// The sum is right, but words stand where the answer would be, so the line says nothing about the
// kind of mistake.
const QString kNoAnswer = wrongLine(u" 5.5"_s, u'+', u" 12.75"_s, u"ответ не дан"_s, u" 18.25"_s);

// Each case takes away one condition. The first has enough mistakes but the switch off; the others
// are switched on but have two of a kind at most, four lines without an answer, or no mistakes at
// all.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartsWithoutPractice,
    testing::Values(NoPractice{"SwitchedOff", kMistakesToPractise, false},
                    NoPractice{"TwoOfAKind", runBefore({kCarryLost, kAddedInstead, kCarryLost}),
                               true},
                    NoPractice{"OnlyWhatCannotBeAimedAt",
                               runBefore({kNoAnswer, kNoAnswer, kNoAnswer, kNoAnswer}), true},
                    NoPractice{"EmptyReport", {QString()}, true}),
    test::byName);

TEST_F(DrillTest, WithoutSettingsTheStartIsTheDesigns)
{
    // The fixture leaves its settings empty here, so the drill gets a null pointer and must start
    // without asking it.
    EXPECT_EQ(report(), kStart);
    EXPECT_FALSE(drill->drill().practice);
}

} // namespace
} // namespace cifernok
