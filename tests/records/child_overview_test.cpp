// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/child_overview.h"

#include "records/child_copy.h"
#include "records_fixture.h"

#include "support/case_names.h"
#include "support/direction_names.h"
#include "support/file_kinds.h"

#include <QDir>
#include <QDirIterator>
#include <QThreadPool>
#include <QTimeZone>
#include <atomic>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Tests how a sharing folder of children's copies becomes rows of an overview. The fixture keeps a
// temporary folder and a simulated clock; its helpers let a real ReportLog write runs into a
// child's subfolder at chosen times and put an info file beside them. The tests then read the
// folder back, one copy with readChildRow or readCopiedReport, or the whole with readChildRows or
// readSharingFolder, and compare counts, times and problem texts. Rows are judged against kNow,
// which is passed in, so no result depends on the day the tests run. Later tests cover damaged,
// missing and changing reports, reading on several threads, and that reading leaves the folder as
// it was.
const QString kReport = kCopiedReportName.toString();
const QString kInfo = kChildInfoName.toString();

// The reader's now: local time, as the overview reads the clock.
const QDateTime kNow(QDate(2026, 12, 31), QTime(12, 0, 0));

// A sharing folder with children's copies, their reports written by the
// program's own report log, so every record has the program's lines.
class ChildOverviewTest : public testing::Test
{
protected:
    QString folder() const { return m_dir.path(); }
    QString subfolder(const QString& name) const { return folder() + u'/' + name; }

    // A report log writing straight into the copy: the copy's report name is
    // the local report's.
    ReportLog copyLog(const QString& name)
    {
        // mkpath also succeeds for a folder that is there already, so a second log can be opened
        // on the same copy and append to it. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(QDir().mkpath(subfolder(name)));
        return ReportLog(DataDirectory(subfolder(name)), m_clock);
    }

    // Moves the clock that the fixture's logs share: a log made earlier stamps its next record
    // with the new time.
    void at(const QDateTime& time) { m_clock.setNow(time); }

    // A whole run: start, the wrong answers given, the completion when all
    // sheets were solved, the exit.
    void writeRun(const ReportLog& log, const QDateTime& start, int wrong, bool solved)
    {
        // The clock stands still for the whole run, so its start, answers and exit carry the same
        // time. A failed ASSERT below leaves this helper, not the test that called it.
        at(start);
        ASSERT_TRUE(log.appendProgramStart());
        // .4 * .3 is .12, and 1.2 has the same digits with the point in the wrong place: the
        // overview counts it as ErrorKind::MisplacedPoint.
        for (int i = 0; i < wrong; ++i)
            ASSERT_TRUE(log.appendWrongAnswer(
                {u" .4", Operation::Multiplication, u" .3", u"1.2", u" .12"}));
        if (solved) {
            ASSERT_TRUE(log.appendCompletion());
        }
        ASSERT_TRUE(log.appendProgramExit(solved));
    }

    void writeInfo(const QString& name, const ChildInfo& info)
    {
        EXPECT_TRUE(QDir().mkpath(subfolder(name)));
        // The bytes come from childInfoBytes, so this helper cannot write a damaged info file.
        // Tests that need one write the bytes themselves.
        writeFileBytes(subfolder(name) + u'/' + kInfo, childInfoBytes(info));
    }

    QTemporaryDir m_dir;
    SimulatedTime m_clock{kNow};
};

// Many old mistakes of one kind do not hide the few new ones of another; a
// start 30 days ago to the minute is the month's, one a minute before is not.
TEST_F(ChildOverviewTest, TheMonthsKindIsThatOfTheStartsOfThe30DaysUpToNow)
{
    const ReportLog log = copyLog(u"Оля (pc)"_s);
    ASSERT_TRUE(log.resetReport());
    // Five misplaced points, one minute too old. Were this run let in, its kind would win by 5 to
    // 1 over the single missing answer below.
    writeRun(log, kNow.addDays(-30).addSecs(-60), 5, false);
    at(kNow.addDays(-30));
    ASSERT_TRUE(log.appendProgramStart());
    ASSERT_TRUE(log.appendWrongAnswer(
        {u" 5.5", Operation::Addition, u" 12.75", u"ответ не дан", u" 18.25"}));
    ASSERT_TRUE(log.appendProgramExit(false));
    writeRun(log, kNow.addDays(-2), 0, true);

    const ChildRow row = readChildRow(subfolder(u"Оля (pc)"_s), kNow);
    EXPECT_EQ(row.commonKindLastMonth, ErrorKind::NoAnswer);
    EXPECT_EQ(row.commonKindLastMonthCount, 1);
    KindCounts month{};
    month[std::size_t(ErrorKind::NoAnswer)] = 1;
    EXPECT_EQ(row.kindsLastMonth, month);

    // The same report read a minute later: the start that was exactly 30 days old is now out as
    // well, and the run of two days ago had no wrong answer. With nothing to count there is no
    // most common kind, rather than one with a count of zero.
    const ChildRow later = readChildRow(subfolder(u"Оля (pc)"_s), kNow.addSecs(60));
    EXPECT_EQ(later.commonKindLastMonth, std::nullopt);
    EXPECT_EQ(later.commonKindLastMonthCount, 0);
    EXPECT_EQ(later.kindsLastMonth, KindCounts{});
}

TEST_F(ChildOverviewTest, ARowSumsTheCopiedReportUp)
{
    const ReportLog log = copyLog(u"Маша (kitchen)"_s);
    ASSERT_TRUE(log.resetReport());
    // Three weeks ago: every note a run can hold.
    at(QDateTime(QDate(2026, 12, 10), QTime(15, 0, 0)));
    ASSERT_TRUE(log.appendProgramStart());
    ASSERT_TRUE(log.appendWrongAnswer(
        {u" 5.5", Operation::Addition, u" 12.75", u"ответ не дан", u" 18.25"}));
    ASSERT_TRUE(
        log.appendWrongAnswer({u" 1.5", Operation::Addition, u" 1", u"ответ не дан", u" 2.5"}));
    ASSERT_TRUE(log.appendFastStageNote(Stage::Addition));
    ASSERT_TRUE(log.appendFastStageNote(Stage::Subtraction));
    // Detection and closing are two notes about one calculator, and the row counts them as 1.
    ASSERT_TRUE(log.appendCalculatorDetected());
    ASSERT_TRUE(log.appendCalculatorClosed());
    ASSERT_TRUE(log.appendCompletion());
    ASSERT_TRUE(log.appendProgramExit(true));
    // This week: solved once, stopped once.
    writeRun(log, QDateTime(QDate(2026, 12, 28), QTime(9, 5, 7)), 1, true);
    // The last run ends without a completion, so the row has three starts and two solved sheets.
    writeRun(log, QDateTime(QDate(2026, 12, 30), QTime(18, 30, 0)), 0, false);
    // A calculator note after the last exit belongs to no start.
    ASSERT_TRUE(log.appendCalculatorDetected());
    const QDateTime copied(QDate(2026, 12, 30), QTime(18, 45, 0), QTimeZone(3 * 3600));
    writeInfo(u"Маша (kitchen)"_s, {u"Маша"_s, u"kitchen"_s, u"2.2"_s, copied});

    const ChildRow row = readChildRow(subfolder(u"Маша (kitchen)"_s), kNow);
    EXPECT_EQ(row.folder, u"Маша (kitchen)"_s);
    EXPECT_EQ(row.name, u"Маша"_s);
    EXPECT_EQ(row.computer, u"kitchen"_s);
    EXPECT_EQ(row.lastStart, QDateTime(QDate(2026, 12, 30), QTime(18, 30, 0)));
    EXPECT_EQ(row.starts, 3);
    // The week before kNow begins on 24 December at 12:00, so the runs of the 28th and the 30th
    // are in it and that of the 10th is not. The one wrong answer of the week is the 28th's.
    EXPECT_EQ(row.startsLastWeek, 2);
    EXPECT_EQ(row.sheetsSolved, 2);
    EXPECT_EQ(row.wrongLastWeek, 1);
    // Two unanswered against one misplaced point: the older run is of the
    // 30 days too. The calculator note after the last exit has no date, so
    // it is in no period.
    EXPECT_EQ(row.commonKindLastMonth, ErrorKind::NoAnswer);
    EXPECT_EQ(row.commonKindLastMonthCount, 2);
    KindCounts month{};
    month[std::size_t(ErrorKind::NoAnswer)] = 2;
    month[std::size_t(ErrorKind::MisplacedPoint)] = 1;
    EXPECT_EQ(row.kindsLastMonth, month);
    EXPECT_EQ(row.fastStagesLastMonth, 2);
    EXPECT_EQ(row.calculatorLastMonth, 1);
    EXPECT_FALSE(row.clockAhead);
    EXPECT_EQ(row.lastCopy, copied);
    // Comparing the two times tells that the moment is the same, not that the offset written on
    // the child's computer was kept.
    EXPECT_EQ(row.lastCopy.offsetFromUtc(), 3 * 3600);
    EXPECT_FALSE(row.stale);
    EXPECT_FALSE(row.cut);
    EXPECT_EQ(row.problem, QString());
}

// Gigabytes that cost their sender no disk: a run at the start, a hole, and
// a run at the end. Only the newest part is read, and the row says that the
// copy was longer.
TEST_F(ChildOverviewTest, ASparseCopyOfGigabytesCountsOnlyItsNewestPart)
{
    QTemporaryDir runs;
    const DataDirectory oldRun(runs.path() + u"/old"_s);
    const DataDirectory newRun(runs.path() + u"/new"_s);
    // Would add a second start if the whole file were read. Its three wrong answers are 20 days
    // old and outside the week, so it is the count of starts below that shows whether it was left
    // out.
    writeRun(ReportLog(oldRun, m_clock), kNow.addDays(-20), 3, false);
    writeRun(ReportLog(newRun, m_clock), kNow.addDays(-1), 2, true);
    // The line end in front parts the run's first line from the zeros of the hole, which would
    // otherwise stand on the same line.
    const QByteArray tail = "\r\n" + fileBytes(newRun.reportPath());

    const QString child = subfolder(u"Оля (pc)"_s);
    ASSERT_TRUE(QDir().mkpath(child));
    QFile copy(child + u'/' + kReport);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    ASSERT_GT(copy.write(fileBytes(oldRun.reportPath())), 0);
    const qint64 size = qint64(2) << 30;
    // Growing the file without writing leaves a hole on file systems that have them, and the hole
    // reads as zeros. The seek after it is needed because writing would otherwise go on right
    // behind the old run.
    ASSERT_TRUE(copy.resize(size - tail.size()));
    ASSERT_TRUE(copy.seek(size - tail.size()));
    ASSERT_EQ(copy.write(tail), tail.size());
    // QFile buffers what is written: the tail has to be on disk before the copy is read by its
    // path.
    copy.close();

    const ChildRow row = readChildRow(child, kNow);
    EXPECT_EQ(row.problem, QString());
    EXPECT_TRUE(row.cut);
    EXPECT_EQ(row.starts, 1);
    EXPECT_EQ(row.sheetsSolved, 1);
    EXPECT_EQ(row.wrongLastWeek, 2);
    EXPECT_EQ(row.lastStart, kNow.addDays(-1));

    const ReportItems summary = readCopiedReport(child);
    EXPECT_EQ(summary.status, ReportItems::Status::Newest);
    // The text shown is cut as the counts are: it equals a report of the new run alone, with
    // nothing of the hole or of the old run.
    EXPECT_EQ(summary.text, ReportLog(newRun, m_clock).readReportItems().text);
}

struct WeekCase
{
    const char* name;
    // Negative for a start after now: -1 puts the start at kNow plus one second.
    qint64 secondsBeforeNow; // of the one start
    qsizetype startsLastWeek;
};

// Both ends belong to the week. 7 * 86400 is 604800 seconds, so a start that old counts and one of
// 604801 does not; a start at now itself counts, and one a second later is not yet in any week.
const WeekCase kWeekCases[] = {
    {"a second before the week", 7 * 86400 + 1, 0},
    {"the week's first second", 7 * 86400, 1},
    {"the middle of the week", 3 * 86400, 1},
    {"now itself", 0, 1},
    {"a start after now", -1, 0},
};

// WithParamInterface adds the parameter alone. TestWithParam would bring a second testing::Test
// beside the one that the fixture already has.
class ChildOverviewWeek : public ChildOverviewTest, public testing::WithParamInterface<WeekCase>
{
};

TEST_P(ChildOverviewWeek, CountsTheStartsAndWrongAnswersOfTheSevenDaysBeforeNow)
{
    const WeekCase& c = GetParam();
    const ReportLog log = copyLog(u"Петя (pc)"_s);
    const QDateTime start = kNow.addSecs(-c.secondsBeforeNow);
    writeRun(log, start, 3, false);

    const ChildRow row = readChildRow(subfolder(u"Петя (pc)"_s), kNow);
    // The total and the last start take in every dated start, even one outside the week or after
    // now.
    EXPECT_EQ(row.starts, 1);
    EXPECT_EQ(row.lastStart, start);
    EXPECT_EQ(row.startsLastWeek, c.startsLastWeek);
    // Wrong answers go by the start of their run: all three are in the week with it, or none is.
    EXPECT_EQ(row.wrongLastWeek, 3 * c.startsLastWeek);
}

INSTANTIATE_TEST_SUITE_P(ChildOverview, ChildOverviewWeek, testing::ValuesIn(kWeekCases),
                         test::byName);

// Runs by the child's clock against the reader's now: each run has one
// misplaced point, one fast stage and the calculator.
struct PeriodCase
{
    const char* name;
    // In the order they are written, oldest first: the test expects the last element to be the
    // row's last start.
    std::vector<qint64> runsAfterNow; // seconds, of each run's start
    qint64 copiedAfterNow;            // seconds
    qsizetype startsLastWeek;
    qsizetype inLastMonth; // runs, each with its one kind, stage and calculator
    bool clockAhead;
    bool stale;
};

constexpr qint64 kDay = 86400;

// A clock is called ahead when a run or the copy is dated more than one day after now: a copy at
// exactly kDay is not, a run at kDay + 60 seconds is. Staleness follows the copy's date alone, and
// a date too far ahead is as stale as one too old: a copy two days ahead turns the row stale
// though its run was yesterday. The month takes in its first second as the week does, so -30 *
// kDay counts and one second more does not.
const PeriodCase kPeriodCases[] = {
    {"a run this week", {-3 * kDay}, -3600, 1, 1, false, false},
    {"a run twenty days ago", {-20 * kDay}, -3600, 0, 1, false, false},
    {"the month's first second", {-30 * kDay}, -3600, 0, 1, false, false},
    {"a second before the month", {-30 * kDay - 1}, -3600, 0, 0, false, false},
    {"a run this week and two months ago", {-60 * kDay, -2 * kDay}, -3600, 1, 1, false, false},
    // Yesterday's run on a computer 45 days ahead: dated weeks from now,
    // in no period, and its copy never turns stale by its age.
    {"a clock 45 days ahead", {44 * kDay}, 44 * kDay + 3600, 0, 0, true, true},
    // Today's run on a computer 200 days behind: an old run, a stale copy.
    {"a clock 200 days behind", {-200 * kDay - 3600}, -200 * kDay, 0, 0, false, true},
    {"only the copy dated ahead", {-kDay}, 2 * kDay, 1, 1, true, true},
    {"a copy a day ahead is of another zone", {-kDay}, kDay, 1, 1, false, false},
    // A child some zones east: in no period until the reader's clock gets
    // there, but no wrong clock.
    {"a run hours ahead", {12 * 3600}, 0, 0, 0, false, false},
    {"a run a day and a minute ahead", {kDay + 60}, 0, 0, 0, true, false},
};

class ChildOverviewPeriod : public ChildOverviewTest, public testing::WithParamInterface<PeriodCase>
{
protected:
    // Unlike writeRun, leaves one note of each kind that the row counts over the month. A run that
    // falls out of the period must therefore lower all of these counts together.
    void writeNotedRun(const ReportLog& log, const QDateTime& start)
    {
        at(start);
        ASSERT_TRUE(log.appendProgramStart());
        ASSERT_TRUE(
            log.appendWrongAnswer({u" .4", Operation::Multiplication, u" .3", u"1.2", u" .12"}));
        ASSERT_TRUE(log.appendFastStageNote(Stage::Addition));
        ASSERT_TRUE(log.appendCalculatorDetected());
        ASSERT_TRUE(log.appendProgramExit(false));
    }
};

TEST_P(ChildOverviewPeriod, CountsBackFromTheReadersNowAndTellsAClockAhead)
{
    const PeriodCase& c = GetParam();
    const ReportLog log = copyLog(u"Петя (pc)"_s);
    // The runs go into one report, so a case with two runs shows that each is placed by its own
    // start.
    for (const qint64 after : c.runsAfterNow)
        writeNotedRun(log, kNow.addSecs(after));
    const QDateTime copied = kNow.addSecs(c.copiedAfterNow);
    writeInfo(u"Петя (pc)"_s, {u"Петя"_s, u"pc"_s, u"2.2"_s, copied});

    const ChildRow row = readChildRow(subfolder(u"Петя (pc)"_s), kNow);
    EXPECT_EQ(row.problem, QString());
    // Runs outside every period are in the total nevertheless.
    EXPECT_EQ(row.starts, qsizetype(c.runsAfterNow.size()));
    EXPECT_EQ(row.lastStart, kNow.addSecs(c.runsAfterNow.back()));
    EXPECT_EQ(row.startsLastWeek, c.startsLastWeek);
    EXPECT_EQ(row.wrongLastWeek, c.startsLastWeek);
    EXPECT_EQ(row.fastStagesLastMonth, c.inLastMonth);
    EXPECT_EQ(row.calculatorLastMonth, c.inLastMonth);
    // No run in the month has to give no kind at all. The expected value therefore has to be an
    // optional, not a kind with a zero count.
    EXPECT_EQ(row.commonKindLastMonth,
              c.inLastMonth > 0 ? std::optional(ErrorKind::MisplacedPoint) : std::nullopt);
    EXPECT_EQ(row.clockAhead, c.clockAhead);
    EXPECT_EQ(row.stale, c.stale);
    EXPECT_EQ(row.lastCopy, copied);
}

INSTANTIATE_TEST_SUITE_P(ChildOverview, ChildOverviewPeriod, testing::ValuesIn(kPeriodCases),
                         test::byName);

struct StaleCase
{
    const char* name;
    QDateTime copied;
    bool stale;
};

// A copy exactly seven days old is still fresh, and one second more makes it stale.
// toOffsetFromUtc changes how the moment is written, not the moment, so an age worked out from
// date and time without the offset would fail these cases. An unknown time counts as stale.
const StaleCase kStaleCases[] = {
    {"copied an hour ago", kNow.addSecs(-3600), false},
    {"copied exactly a week ago", kNow.addDays(-7), false},
    {"copied a week and a second ago", kNow.addDays(-7).addSecs(-1), true},
    // The same moment told from another zone is as old.
    {"a week ago in another offset", kNow.addDays(-7).toOffsetFromUtc(-11 * 3600), false},
    {"a week and a second ago in another offset",
     kNow.addDays(-7).addSecs(-1).toOffsetFromUtc(14 * 3600), true},
    {"time unknown", QDateTime(), true},
};

class ChildOverviewStale : public ChildOverviewTest, public testing::WithParamInterface<StaleCase>
{
};

TEST_P(ChildOverviewStale, AfterAWeekWithoutACopy)
{
    // There is no report here: whether a copy is stale is told by the info file, also for a row
    // that has a problem.
    writeInfo(u"Оля (pc)"_s, {u"Оля"_s, u"pc"_s, u"2.2"_s, GetParam().copied});
    const ChildRow row = readChildRow(subfolder(u"Оля (pc)"_s), kNow);
    EXPECT_EQ(row.stale, GetParam().stale);
    // Two invalid times compare equal in Qt, so this line holds for the unknown time too.
    EXPECT_EQ(row.lastCopy, GetParam().copied);
}

INSTANTIATE_TEST_SUITE_P(ChildOverview, ChildOverviewStale, testing::ValuesIn(kStaleCases),
                         test::byName);

struct InfoCase
{
    const char* name;
    std::optional<QByteArray> bytes; // nothing: no info file
    QString childName;
    QString computer;
};

// The name and the computer fall back one by one. A blank name gives way to the folder's name
// while the computer is still taken from the file, and a line cut before its equals sign loses
// that field alone. The computer is left empty when the file does not give it: it is not taken
// from the brackets in the folder's name.
const InfoCase kInfoCases[] = {
    {"whole", "[child]\nname=Оля\nhost=pc\ncopied=2026-12-31T10:00:00+03:00\n"_ba, u"Оля"_s,
     u"pc"_s},
    {"missing", std::nullopt, u"Оля (pc)"_s, {}},
    {"half written", "[child]\nname=Оля\nho"_ba, u"Оля"_s, {}},
    {"empty", ""_ba, u"Оля (pc)"_s, {}},
    {"no UTF-8", "[child]\nname=\xce\xeb\xff\n"_ba, u"Оля (pc)"_s, {}},
    {"blank name", "[child]\nname=  \nhost=pc\n"_ba, u"Оля (pc)"_s, u"pc"_s},
    {"foreign file", QByteArray(1 << 20, 'x'), u"Оля (pc)"_s, {}},
};

class ChildOverviewInfo : public ChildOverviewTest, public testing::WithParamInterface<InfoCase>
{
};

TEST_P(ChildOverviewInfo, NamesTheRowOrLeavesTheFolderName)
{
    const InfoCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(subfolder(u"Оля (pc)"_s)));
    if (c.bytes)
        writeFileBytes(subfolder(u"Оля (pc)"_s) + u'/' + kInfo, *c.bytes);
    const ChildRow row = readChildRow(subfolder(u"Оля (pc)"_s), kNow);
    EXPECT_EQ(row.name, c.childName);
    EXPECT_EQ(row.computer, c.computer);
    EXPECT_EQ(row.folder, u"Оля (pc)"_s);
}

INSTANTIATE_TEST_SUITE_P(ChildOverview, ChildOverviewInfo, testing::ValuesIn(kInfoCases),
                         test::byName);

class ChildOverviewDirections : public ChildOverviewTest,
                                public testing::WithParamInterface<test::DirectionName>
{
};

// A folder anyone with the sharing folder made, without an info file: its
// name names the row, shown without direction controls, and still finds the
// folder.
TEST_P(ChildOverviewDirections, AreLeftOutOfAFolderNameThatNamesTheRow)
{
    const QString folder = QString::fromUtf16(GetParam().given) + u" (pc)"_s;
    ASSERT_TRUE(QDir().mkpath(subfolder(folder)));
    const ChildRow row = readChildRow(subfolder(folder), kNow);
    EXPECT_EQ(row.name, QString::fromUtf16(GetParam().shown) + u" (pc)"_s);
    // The raw name must stay in the row, since callers build the path to the copy from it. The
    // name without controls might lead to no folder.
    EXPECT_EQ(row.folder, folder);
}

INSTANTIATE_TEST_SUITE_P(ChildOverview, ChildOverviewDirections,
                         testing::ValuesIn(test::kDirectionNames), test::byName);

// Reports as a broken copy leaves them: the row is there, with what could
// be read.
struct DamagedCase
{
    const char* name;
    QByteArray bytes;
    qsizetype starts;
    qsizetype wrong;
};

// Reports are in Windows-1251, one byte a character, so the cuts below can be counted in
// characters. These two lines must stay above kDamagedCases: the table is built from them, and
// objects of one file are initialised in the order they are defined.
const QByteArray kStart = toWindows1251(u"Запуск программы 30 декабря 2026 г. в 10:00:00"_s);
const QByteArray kWrong = " .4         * .3       1.2           .12";

// left(20) of the wrong answer ends in the blanks after the problem, before either answer, and so
// does not count. left(30) of the start ends inside the year, after "20", and makes no start. The
// junk is given with its length of 9 because it has a zero byte, at which a plain literal would
// end. A date that does not exist still leaves a start, and this table expects it to be counted.
const DamagedCase kDamagedCases[] = {
    {"empty", ""_ba, 0, 0},
    {"one empty line", "\r\n"_ba, 0, 0},
    {"cut inside a wrong answer", "\r\n" + kStart + "\r\n\r\n" + kWrong + "\r\n" + kWrong.left(20),
     1, 1},
    {"cut inside the start", "\r\n" + kStart.left(30), 0, 0},
    {"zero bytes", QByteArray(4096, '\0'), 0, 0},
    {"binary junk around a run",
     QByteArray("\xff\xfe\x00\x1a;;\r\r\n", 9) + kStart + "\r\n" + kWrong + "\r\n\xff\xff"_ba, 1,
     1},
    {"LF only", "\n" + kStart + "\n" + kWrong + "\n", 1, 1},
    {"a start with an impossible date",
     toWindows1251(u"Запуск программы 31 февраля 2026 г. в 10:00:00"_s) + "\r\n" + kWrong + "\r\n",
     1, 1},
};

class ChildOverviewDamaged : public ChildOverviewTest,
                             public testing::WithParamInterface<DamagedCase>
{
};

TEST_P(ChildOverviewDamaged, GivesWhatCouldBeRead)
{
    const DamagedCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(subfolder(u"Ваня (pc)"_s)));
    writeFileBytes(subfolder(u"Ваня (pc)"_s) + u'/' + kReport, c.bytes);
    const ChildRow row = readChildRow(subfolder(u"Ваня (pc)"_s), kNow);
    EXPECT_EQ(row.problem, QString());
    EXPECT_EQ(row.starts, c.starts);
    // Only a start whose date reads is on the reader's clock, and in its
    // periods.
    const bool dated = c.starts > 0 && c.bytes.contains(kStart);
    EXPECT_EQ(row.commonKindLastMonth.has_value(), dated && c.wrong > 0);
    EXPECT_EQ(row.lastStart.isValid(), dated);
    EXPECT_EQ(row.wrongLastWeek, dated ? c.wrong : 0);
}

INSTANTIATE_TEST_SUITE_P(ChildOverview, ChildOverviewDamaged, testing::ValuesIn(kDamagedCases),
                         test::byName);

TEST_F(ChildOverviewTest, AMissingReportIsARowThatSaysSo)
{
    writeInfo(u"Оля (pc)"_s, {u"Оля"_s, u"pc"_s, u"2.2"_s, kNow});
    const ChildRow row = readChildRow(subfolder(u"Оля (pc)"_s), kNow);
    // The info file is read although the report is missing: the row keeps the child's name and the
    // time of the copy, so it can still be told whose report is not there.
    EXPECT_EQ(row.problem, u"Отчёта нет: файл Setuplit.log не найден"_s);
    EXPECT_EQ(row.name, u"Оля"_s);
    EXPECT_EQ(row.lastCopy, kNow);
    EXPECT_EQ(row.starts, 0);
}

// What Syncthing leaves in a subfolder while the report is on its way.
struct ArrivingCase
{
    const char* name;
    const char16_t* file;
    const char16_t* problem;
};

// The temporary has to be the report's own: one that belongs to notes.txt says nothing about the
// report, and the row then tells of a missing file. Plain pointers instead of QString let the
// table be constexpr.
constexpr ArrivingCase kArrivingCases[] = {
    {"SyncthingsTildeTemporary", u"~syncthing~Setuplit.log.tmp", u"Копия ещё передаётся"},
    {"SyncthingsDotTemporary", u".syncthing.Setuplit.log.tmp", u"Копия ещё передаётся"},
    {"TheInfoFileAlone", u"cifernok-child.ini", u"Отчёта нет: файл Setuplit.log не найден"},
    {"AnotherFilesTemporary", u"~syncthing~notes.txt.tmp",
     u"Отчёта нет: файл Setuplit.log не найден"},
};

class ChildOverviewArriving : public ChildOverviewTest,
                              public testing::WithParamInterface<ArrivingCase>
{
};

TEST_P(ChildOverviewArriving, SaysWhetherTheReportIsOnItsWay)
{
    ASSERT_TRUE(QDir().mkpath(subfolder(u"Оля (pc)"_s)));
    // Every case gets the same content, so the different problems can come from the file names
    // alone.
    writeFileBytes(subfolder(u"Оля (pc)"_s) + u'/' + QString::fromUtf16(GetParam().file),
                   "[Цифернок]\n");
    const ChildRow row = readChildRow(subfolder(u"Оля (pc)"_s), kNow);
    EXPECT_EQ(row.problem, QString::fromUtf16(GetParam().problem));
    EXPECT_EQ(row.starts, 0);
}

INSTANTIATE_TEST_SUITE_P(ChildOverview, ChildOverviewArriving, testing::ValuesIn(kArrivingCases),
                         test::byName);

// A copy whose last line stops short: the whole lines before it count, the
// broken one, which might read as another answer, does not.
TEST_F(ChildOverviewTest, ACopyCutInsideALineCountsToTheCutAndSaysSo)
{
    const ReportLog log = copyLog(u"Оля (pc)"_s);
    ASSERT_TRUE(log.resetReport());
    writeRun(log, QDateTime(QDate(2026, 12, 29), QTime(9, 0, 0)), 1, true);
    at(QDateTime(QDate(2026, 12, 30), QTime(9, 0, 0)));
    ASSERT_TRUE(log.appendProgramStart());
    ASSERT_TRUE(
        log.appendWrongAnswer({u" .4", Operation::Multiplication, u" .3", u"1.2", u" .12"}));
    const QString report = subfolder(u"Оля (pc)"_s) + u'/' + kReport;
    const QByteArray whole = fileBytes(report);
    // Makes sure that the last line is whole to begin with. Taking off four bytes then removes its
    // line end and leaves a line that stops short.
    ASSERT_TRUE(whole.endsWith('\n'));
    writeFileBytes(report, whole.left(whole.size() - 4));

    const ChildRow row = readChildRow(subfolder(u"Оля (pc)"_s), kNow);
    EXPECT_TRUE(row.brokenOff);
    // The second start stands on a whole line before the cut, so it counts, although the answer
    // given after it does not.
    EXPECT_EQ(row.starts, 2);
    EXPECT_EQ(row.wrongLastWeek, 1);
    EXPECT_EQ(row.problem, QString());

    // The same report made whole again gives the second wrong answer and no mark, so the cut alone
    // made the difference.
    writeFileBytes(report, whole);
    const ChildRow wholeRow = readChildRow(subfolder(u"Оля (pc)"_s), kNow);
    EXPECT_FALSE(wholeRow.brokenOff);
    EXPECT_EQ(wholeRow.wrongLastWeek, 2);
}

class ChildOverviewReportKind : public ChildOverviewTest,
                                public testing::WithParamInterface<FileKind>
{
};

TEST_P(ChildOverviewReportKind, IsNoReportButTheRowStays)
{
    const QString child = subfolder(u"Оля (pc)"_s);
    ASSERT_TRUE(QDir().mkpath(child));
    // A real report outside, as far as a link can point.
    QTemporaryDir outside;
    const ReportLog elsewhere(DataDirectory(outside.path()), m_clock);
    writeRun(elsewhere, kNow.addSecs(-60), 1, true);
    // The second path is where a link points: a readable report with one start. If a link were
    // followed, the row would have that start and no problem.
    GetParam().make(child + u'/' + kReport, DataDirectory(outside.path()).reportPath());

    const ChildRow row = readChildRow(child, kNow);
    EXPECT_EQ(row.problem, u"Не удалось прочитать отчёт: на его месте не обычный файл"_s);
    EXPECT_EQ(row.starts, 0);
    EXPECT_EQ(readCopiedReport(child).status, ReportItems::Status::NotRegular);
}

INSTANTIATE_TEST_SUITE_P(ChildOverview, ChildOverviewReportKind,
                         testing::ValuesIn(notRegularFiles()), test::byName);

TEST_F(ChildOverviewTest, AnUnreadableReportGivesTheSystemsReason)
{
    // Root passes the permission check, so the file would open and the test could not bring about
    // the failure it needs.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions";
    const ReportLog log = copyLog(u"Оля (pc)"_s);
    writeRun(log, kNow, 1, true);
    const QString report = subfolder(u"Оля (pc)"_s) + u'/' + kReport;
    ASSERT_TRUE(QFile::setPermissions(report, {}));
    const ChildRow row = readChildRow(subfolder(u"Оля (pc)"_s), kNow);
    EXPECT_TRUE(row.problem.startsWith(u"Не удалось прочитать отчёт: "_s))
        << row.problem.toStdString();
    // The system's own words depend on platform and language. The test therefore asks that
    // something follows the fixed beginning, not what it is.
    EXPECT_GT(row.problem.size(), QStringView(u"Не удалось прочитать отчёт: ").size());
}

TEST_F(ChildOverviewTest, TheCopiedReportReadsAsTheLocalReportDoes)
{
    const ReportLog log = copyLog(u"Оля (pc)"_s);
    writeRun(log, kNow, 2, true);
    const ReportItems copied = readCopiedReport(subfolder(u"Оля (pc)"_s));
    EXPECT_EQ(copied.status, ReportItems::Status::Whole);
    // Both readers get the same file, one as a child's copy and one as a local report, and must
    // show the same text. Line ends come out as a single line feed.
    EXPECT_EQ(copied.text, log.readReportItems().text);
    EXPECT_TRUE(copied.text.contains(u"Запуск программы  31 декабря 2026 г. в 12:00:00\n"_s));
}

// Every entry of the tree with what could tell a write: its bytes, size,
// mode and modification time to the nanosecond. Links are not followed.
std::map<QString, QByteArray> treeState(const QString& root)
{
    // The map sorts by path, so two states compare equal whatever order the directory was listed
    // in.
    std::map<QString, QByteArray> state;
    // Hidden brings in names with a leading dot, and System brings in broken links and special
    // files. Without them a lock or temporary left behind by a read could go unseen.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info = {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        QByteArray facts = QByteArray::number(qint64(info.st_size)) + ' ' +
                           QByteArray::number(info.st_mode) + ' ' +
                           QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' +
                           QByteArray::number(qint64(info.st_mtim.tv_nsec));
        // Content is read for regular files alone: opening a link would read its target, and a
        // pipe could wait for a writer. Access times are left out of the facts, since this very
        // reading may change them.
        if (S_ISREG(info.st_mode))
            facts += ' ' + fileBytes(path);
        state[path] = facts;
    }
    return state;
}

// A folder as Syncthing keeps it, with everything in it that is no copy.
class SharingFolderTest : public ChildOverviewTest
{
protected:
    // Lays out five children's folders, one of them without a report, among entries that must be
    // skipped.
    void SetUp() override
    {
        writeRun(copyLog(u"Маша (kitchen)"_s), kNow.addDays(-1), 2, true);
        writeInfo(u"Маша (kitchen)"_s, {u"Маша"_s, u"kitchen"_s, u"2.2"_s, kNow});
        // Written with a small letter so that sorting shows: by plain character codes it would
        // come after both folders that begin with a capital М.
        writeRun(copyLog(u"маша (attic)"_s), kNow.addDays(-2), 0, true);
        writeInfo(u"маша (attic)"_s, {u"маша"_s, u"attic"_s, u"2.2"_s, kNow});
        writeRun(copyLog(u"Аня (pc)"_s), kNow.addDays(-3), 1, false);
        writeInfo(u"Аня (pc)"_s, {u"Аня"_s, u"pc"_s, u"2.2"_s, kNow});
        // The same child on a second computer.
        writeRun(copyLog(u"Маша (hall)"_s), kNow.addDays(-4), 0, false);
        writeInfo(u"Маша (hall)"_s, {u"Маша"_s, u"hall"_s, u"2.2"_s, kNow});
        ASSERT_TRUE(QDir().mkpath(subfolder(u"Без отчёта"_s)));

        // These folders hold complete reports. If one were not skipped, it would appear as a good
        // row and break the list of folders.
        for (const QString& foreign : {u".stfolder"_s, u".stversions"_s, u"~syncthing~x.tmp"_s,
                                       u"Маша (kitchen).sync-conflict-20261231-101010-ABCDEFG"_s})
            writeRun(copyLog(foreign), kNow, 1, true);
        writeFileBytes(subfolder(u"notes.txt"_s), "not a child\n");
        writeFileBytes(subfolder(u".stignore"_s), "*.tmp\n");
        // The link leads to a real child's folder. Following it would count that child twice, so
        // it must give no row.
        ASSERT_EQ(::symlink(QFile::encodeName(subfolder(u"Аня (pc)"_s)).constData(),
                            QFile::encodeName(subfolder(u"Ссылка (pc)"_s)).constData()),
                  0);
    }
};

TEST_F(SharingFolderTest, ReadsEveryChildsSubfolderAndNothingElseByNameThenComputer)
{
    const std::vector<ChildRow> rows = readChildRows(folder(), kNow);
    QStringList folders;
    for (const ChildRow& row : rows)
        folders << row.folder;
    // The names are compared without regard to case, so the three folders of one name stand
    // together and the computer decides among them: attic, hall, kitchen. A folder without an info
    // file is sorted by its own name.
    EXPECT_EQ(folders, (QStringList{u"Аня (pc)"_s, u"Без отчёта"_s, u"Маша (attic)"_s.toLower(),
                                    u"Маша (hall)"_s, u"Маша (kitchen)"_s}));
    // Must stop the test on another size, as the lines below index the rows.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].starts, 1);
    EXPECT_FALSE(rows[1].problem.isEmpty());
    EXPECT_EQ(rows[4].wrongLastWeek, 2);
}

TEST_F(SharingFolderTest, ReadingSideBySideGivesWhatOneByOneGives)
{
    for (int i = 0; i < 20; ++i) {
        // The number is padded to two digits, so that "02" sorts before "10".
        const QString name = u"Ученик %1 (pc)"_s.arg(i, 2, 10, QChar(u'0'));
        // Age, mistakes and completion change with i, so neighbouring rows differ and a result put
        // into the wrong row shows. From i = 8 on, the run is out of the week and the copy is
        // stale.
        writeRun(copyLog(name), kNow.addDays(-i), i % 4, i % 2 == 0);
        writeInfo(name, {name.section(u" ("_s, 0, 0), u"pc"_s, u"2.2"_s, kNow.addDays(-i)});
    }
    const std::vector<ChildRow> rows = readChildRows(folder(), kNow);
    // Twenty pupils and the five folders from SetUp.
    ASSERT_EQ(rows.size(), 25u);
    for (const ChildRow& row : rows) {
        const ChildRow alone = readChildRow(subfolder(row.folder), kNow);
        EXPECT_EQ(row.name, alone.name);
        EXPECT_EQ(row.lastStart, alone.lastStart);
        EXPECT_EQ(row.startsLastWeek, alone.startsLastWeek);
        EXPECT_EQ(row.wrongLastWeek, alone.wrongLastWeek);
        EXPECT_EQ(row.sheetsSolved, alone.sheetsSolved);
        EXPECT_EQ(row.stale, alone.stale);
    }
}

// More children than the shared pool has threads, each report read in
// several parts: a child's reading, itself on the pool, has its parts read
// there too, and may wait for none that no thread is left to read.
TEST_F(ChildOverviewTest, ReportsOfManyPartsForMoreChildrenThanThreadsReadAsOneByOne)
{
    const QString scratch = u"Черновик (pc)"_s;
    // Together the two runs are one block, repeated below to make large reports. The run in the
    // week and the one nine days old take turns, so every part of a report has starts that count
    // for the week and starts that do not.
    writeRun(copyLog(scratch), kNow.addDays(-1), 20, true);
    writeRun(copyLog(scratch), kNow.addDays(-9), 3, false);
    const QByteArray runs = fileBytes(subfolder(scratch) + u'/' + kReport);
    // The scratch copy is a child's folder like the others: left there, it would give one row too
    // many.
    ASSERT_TRUE(QDir(subfolder(scratch)).removeRecursively());
    // Two more than the pool's threads, so that every thread can be taken by a child while others
    // still wait.
    const int children = QThreadPool::globalInstance()->maxThreadCount() + 2;
    for (int i = 0; i < children; ++i) {
        const QString name = u"Ученик %1 (pc)"_s.arg(i, 2, 10, QChar(u'0'));
        writeInfo(name, {name.section(u" ("_s, 0, 0), u"pc"_s, u"2.2"_s, kNow});
        // Over half a million characters: three parts and more.
        writeFileBytes(subfolder(name) + u'/' + kReport,
                       runs.repeated(int(600'000 / runs.size()) + i));
    }
    const std::vector<ChildRow> rows = readChildRows(folder(), kNow);
    ASSERT_EQ(rows.size(), std::size_t(children));
    for (const ChildRow& row : rows) {
        const ChildRow alone = readChildRow(subfolder(row.folder), kNow);
        EXPECT_TRUE(row.problem.isEmpty()) << row.problem.toStdString();
        EXPECT_EQ(row.starts, alone.starts);
        EXPECT_EQ(row.sheetsSolved, alone.sheetsSolved);
        EXPECT_EQ(row.startsLastWeek, alone.startsLastWeek);
        EXPECT_EQ(row.wrongLastWeek, alone.wrongLastWeek);
        EXPECT_EQ(row.commonKindLastMonth, alone.commonKindLastMonth);
        EXPECT_EQ(row.kindsLastMonth, alone.kindsLastMonth);
        EXPECT_EQ(row.lastStart, alone.lastStart);
    }
    // Each block has two starts, and the last child's report is the longest, with children - 1
    // blocks more than the first. With blocks of 2000 bytes and 10 children that is 300 + 9
    // blocks, or 618 starts. This checks the sum itself: the loop above compares two readings,
    // which could be wrong in the same way.
    EXPECT_EQ(rows.back().starts, 2 * (600'000 / runs.size() + children - 1));
}

TEST_F(SharingFolderTest, ReadingWritesNothingThere)
{
    // The whole tree and the folder itself: no lock, no temporary, no
    // directory, not a changed time.
    const auto before = treeState(folder());
    // treeState lists what is inside the folder, not the folder. A file made and removed again
    // would leave the tree equal but change the folder's own modification time.
    struct stat top = {};
    ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &top), 0);

    const SharingFolder read = readSharingFolder(folder(), kNow);
    EXPECT_EQ(read.problem, QString());
    EXPECT_EQ(read.rows.size(), 5u);
    for (const ChildRow& row : read.rows)
        static_cast<void>(readCopiedReport(subfolder(row.folder)));
    // A copy that lacks its folder altogether.
    static_cast<void>(readCopiedReport(subfolder(u"Нет такой (pc)"_s)));
    static_cast<void>(readChildRow(subfolder(u"Нет такой (pc)"_s), kNow));

    EXPECT_EQ(treeState(folder()), before);
    struct stat after = {};
    ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, top.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, top.st_mtim.tv_nsec);
    // Reading a copy that is not there must not create its folder on the way.
    EXPECT_FALSE(QFileInfo::exists(subfolder(u"Нет такой (pc)"_s)));
}

TEST_F(ChildOverviewTest, AFolderThatCannotBeReadIsAProblemWithoutRows)
{
    writeFileBytes(subfolder(u"file"_s), "x");
    const std::pair<QString, QString> cases[] = {
        {subfolder(u"missing"_s), u"Папка "_s + subfolder(u"missing"_s) + u" не найдена"_s},
        {subfolder(u"file"_s),
         u"Не удалось прочитать папку "_s + subfolder(u"file"_s) + u": это не папка"_s},
    };
    for (const auto& [path, problem] : cases) {
        const SharingFolder read = readSharingFolder(path, kNow);
        EXPECT_EQ(read.problem, problem);
        EXPECT_TRUE(read.rows.empty());
        // readChildRows returns the rows without the problem, so from its result alone an
        // unreadable folder looks like an empty one. Only readSharingFolder tells the two apart.
        EXPECT_TRUE(readChildRows(path, kNow).empty());
    }
    // An empty folder is read: there is just no child in it.
    const SharingFolder empty = readSharingFolder(folder(), kNow);
    EXPECT_EQ(empty.problem, QString());
    EXPECT_EQ(empty.rows.size(), 0u);
}

TEST_F(ChildOverviewTest, AFolderThatMayNotBeListedIsAProblem)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root lists a folder whatever its permissions";
    ASSERT_TRUE(QDir().mkpath(subfolder(u"closed"_s)));
    ASSERT_TRUE(QFile::setPermissions(subfolder(u"closed"_s), {}));
    const SharingFolder read = readSharingFolder(subfolder(u"closed"_s), kNow);
    // EXPECT lets the test go on after a failure, so that the permissions below are given back.
    EXPECT_TRUE(read.problem.startsWith(u"Не удалось прочитать папку "_s))
        << read.problem.toStdString();
    // The temporary folder is removed with all that is in it when the test ends, and a folder
    // closed to its owner could not be listed for that.
    ASSERT_TRUE(QFile::setPermissions(subfolder(u"closed"_s),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Syncthing replaces a copy by renaming a new file over it, and a child's
// computer may remove or cut it at any moment: every read meanwhile gives
// the old report, the new one, a part of one or no report, and never fails.
TEST_F(ChildOverviewTest, AReportThatChangesWhileItIsReadGivesARowEachTime)
{
    const QString child = subfolder(u"Оля (pc)"_s);
    const QString report = child + u'/' + kReport;
    QTemporaryDir versions;
    const ReportLog one(DataDirectory(versions.path() + u"/one"_s), m_clock);
    const ReportLog three(DataDirectory(versions.path() + u"/three"_s), m_clock);
    writeRun(one, kNow, 1, true);
    // Three runs in one report, the most that any version of the copy holds.
    for (int i = 0; i < 3; ++i)
        writeRun(three, kNow.addSecs(-i), 1, true);
    const QByteArray oneBytes = fileBytes(DataDirectory(versions.path() + u"/one"_s).reportPath());
    const QByteArray threeBytes =
        fileBytes(DataDirectory(versions.path() + u"/three"_s).reportPath());
    ASSERT_TRUE(QDir().mkpath(child));
    // The report is in place before the other thread starts, so the first reads can already meet a
    // whole one.
    writeFileBytes(report, threeBytes);

    // Atomic because one thread sets it while the other reads it. The lambda holds this and the
    // byte arrays by reference, so the thread must be joined before they go out of scope.
    std::atomic<bool> done{false};
    std::thread changer([&] {
        // In the same folder as the report, because rename replaces a file in one step within one
        // file system. The name is not one of Syncthing's, so the row never says that a copy is on
        // its way.
        const QByteArray temporary = QFile::encodeName(child + u"/.tmp"_s);
        const QByteArray target = QFile::encodeName(report);
        for (int i = 0; !done; ++i) {
            const QByteArray& bytes = i % 2 ? oneBytes : threeBytes;
            const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                static_cast<void>(::write(fd, bytes.constData(), size_t(bytes.size())));
                ::close(fd);
                ::rename(temporary.constData(), target.constData());
            }
            // Cuts the file in place, where a reader may have it open already, unlike the rename,
            // which leaves an open file as it was.
            if (i % 3 == 0)
                static_cast<void>(::truncate(target.constData(), bytes.size() / 2));
            // Comes after the rename and the cut, so the report is gone until the next round
            // renames a new one in. Round 0 does all three, as does every fifteenth.
            if (i % 5 == 0)
                ::unlink(target.constData());
        }
    });
    // The checks in this loop are EXPECT for a reason: an ASSERT would return with the thread
    // still running, and destroying a joinable std::thread ends the whole program.
    for (int i = 0; i < 300; ++i) {
        const ChildRow row = readChildRow(child, kNow);
        // A cut report is no problem: it gives the starts up to the cut, at most three. The one
        // problem allowed is that the file was just then not there.
        if (row.problem.isEmpty())
            EXPECT_LE(row.starts, 3);
        else
            EXPECT_EQ(row.problem, u"Отчёта нет: файл Setuplit.log не найден"_s);
        EXPECT_EQ(row.folder, u"Оля (pc)"_s);
    }
    // Has to come before join, as the other thread loops until it sees this.
    done = true;
    changer.join();
}

} // namespace
} // namespace cifernok
