// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/class_overview.h"

#include "platform/data_directory.h"
#include "platform/simulated_time.h"
#include "records/child_copy.h"
#include "records/report_log.h"
#include "records/report_summary.h"

#include "support/case_names.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Lays out folders of children's copies on disk and checks what is read back: which subfolders
// count as copies, how copies of one child become one row, and how their reports are joined. The
// fixture owns the temporary folders and a clock that writeCopy() moves to date the runs it logs.
// A test first builds its tree, then calls readClassFolders() or readClassOverview(), and
// readChildReports() takes a row of the latter. The reading is given this fixed moment, so the
// days written in the tests keep their distance from it.
const QDateTime kNow(QDate(2026, 12, 31), QTime(12, 0, 0));

// The teacher's folder, and copies laid out in it as Syncthing leaves them.
class ClassOverviewTest : public testing::Test
{
protected:
    QString folder() const { return m_dir.path(); }
    QString path(const QString& relative) const { return folder() + u'/' + relative; }

    // Makes the folders above the file first. A failed assertion leaves only this helper, not the
    // test that called it.
    void makeFile(const QString& relative)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).path()));
        writeFileBytes(path(relative), "\r\n");
    }

    void makeFolder(const QString& relative) { ASSERT_TRUE(QDir().mkpath(path(relative))); }

    // A copy in the subfolder relative: its info file and, with runs, a
    // report of that many runs on the given days, each with wrong answers
    // of the kind given.
    void writeCopy(const QString& relative, const QString& name, const QString& computer,
                   const std::vector<QDate>& days, const WrongAnswerTexts& wrong)
    {
        makeFolder(relative);
        // The copy is dated 20:00 on the last day given, so the days must be listed oldest first.
        // Without days it is dated 30 days before kNow, 1 December, which makes it an old copy
        // without a report.
        writeFileBytes(path(relative) + u'/' + kChildInfoName.toString(),
                       childInfoBytes({name, computer, u"2.2"_s,
                                       days.empty() ? kNow.addDays(-30)
                                                    : QDateTime(days.back(), QTime(20, 0))}));
        const ReportLog log(DataDirectory(path(relative)), m_clock);
        // Each day adds one run with one wrong answer, so the starts and the wrong answers both
        // equal the number of days. A day given twice makes two runs.
        for (const QDate& day : days) {
            // The clock is moved before anything is logged, or the run would bear the date of the
            // one before.
            m_clock.setNow(QDateTime(day, QTime(10, 0)));
            ASSERT_TRUE(log.appendProgramStart());
            ASSERT_TRUE(log.appendWrongAnswer(wrong));
            ASSERT_TRUE(log.appendProgramExit(false));
        }
    }

    QStringList copiesRead(const ClassFolders& read) const
    {
        QStringList copies;
        for (const ClassCopy& copy : read.copies)
            copies << QDir(folder()).relativeFilePath(copy.subfolder);
        // Sorted so that the order of reading does not matter; a test must list its expected
        // copies in sorted order too.
        copies.sort();
        return copies;
    }

    QTemporaryDir m_dir;
    // Lies outside the teacher's folder, to hold what the links point to.
    QTemporaryDir m_elsewhere;
    // Left at the last run written; this does not touch the reading, which is given kNow itself.
    SimulatedTime m_clock{kNow};
};

// .4 × .3 is .12, and the answer given is 1.2: the right digits with the point one place off.
const WrongAnswerTexts kMisplacedPoint{u" .4", Operation::Multiplication, u" .3", u"1.2", u" .12"};
// The words in place of an answer make this a NoAnswer; the right sum, 5.5 + 12.75 = 18.25, comes
// last.
const WrongAnswerTexts kNoAnswer{u" 5.5", Operation::Addition, u" 12.75", u"ответ не дан",
                                 u" 18.25"};

// A layout of the teacher's folder: files to make (a path ending in a slash
// is a folder), and which subfolders are read as children's copies.
struct WalkCase
{
    const char* name;
    std::vector<const char16_t*> entries;
    // Compared after sorting, so these may stand in any order.
    std::vector<const char16_t*> copies;
    // Compared as they stand: the teacher's folder first, then the computers' folders.
    std::vector<const char16_t*> sharingFolders; // "" is the teacher's folder itself
};

// An empty folder is taken as a copy both at the top («Пусто») and within a computer's folder
// («Гена (pc3)»), while .stfolder is not. A file still arriving marks its folder as a copy even
// with a subfolder beside it. In the last case «pc1/класс» is itself the copy, although the report
// lies one level below it.
const WalkCase kWalkCases[] = {
    {"one sharing folder",
     {u"Аня (pc1)/Setuplit.log", u"Борис (pc1)/cifernok-child.ini", u".stfolder/"},
     {u"Аня (pc1)", u"Борис (pc1)"},
     {u""}},
    {"a folder of computers",
     {u"pc1/Аня (pc1)/Setuplit.log", u"pc1/.stfolder/", u"pc2/Борис (pc2)/cifernok-child.ini",
      u"pc3/Вера (pc3)/Setuplit.log", u"pc3/Гена (pc3)/"},
     {u"pc1/Аня (pc1)", u"pc2/Борис (pc2)", u"pc3/Вера (pc3)", u"pc3/Гена (pc3)"},
     {u"", u"pc1", u"pc2", u"pc3"}},
    {"copies beside a computer's folder",
     {u"Аня (pc1)/Setuplit.log", u"pc2/Борис (pc2)/Setuplit.log", u"Пусто/"},
     {u"pc2/Борис (pc2)", u"Аня (pc1)", u"Пусто"},
     {u"", u"pc2"}},
    {"a copy still arriving is a copy",
     {u"Аня (pc1)/~syncthing~Setuplit.log.tmp", u"Аня (pc1)/old/"},
     {u"Аня (pc1)"},
     {u""}},
    {"only one level deeper", {u"pc1/класс/Аня/Setuplit.log"}, {u"pc1/класс"}, {u"", u"pc1"}},
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class ClassOverviewWalk : public ClassOverviewTest, public testing::WithParamInterface<WalkCase>
{
};

TEST_P(ClassOverviewWalk, ReadsAComputersFolderOneLevelDeeper)
{
    for (const char16_t* entry : GetParam().entries) {
        const QString relative = QString::fromUtf16(entry);
        if (relative.endsWith(u'/'))
            makeFolder(relative);
        else
            makeFile(relative);
    }
    const ClassFolders read = readClassFolders({folder()}, kNow);
    QStringList expected;
    for (const char16_t* copy : GetParam().copies)
        expected << QString::fromUtf16(copy);
    expected.sort();
    EXPECT_EQ(copiesRead(read), expected);
    QStringList sharing;
    for (const char16_t* shared : GetParam().sharingFolders)
        sharing << QDir::cleanPath(path(QString::fromUtf16(shared)));
    // The empty entry gives the folder's path with a slash at its end, which cleanPath() takes off
    // before the comparison.
    EXPECT_EQ(read.sharingFolders, sharing);
    EXPECT_TRUE(read.problems.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ClassOverview, ClassOverviewWalk, testing::ValuesIn(kWalkCases),
                         test::byName);

TEST_F(ClassOverviewTest, LinksAreNeverFollowed)
{
    const QString outside = m_elsewhere.path() + u"/pc9"_s;
    ASSERT_TRUE(QDir().mkpath(outside + u"/Аня (pc9)"_s));
    // A real report behind the links, so that following either of them would show up as one more
    // copy.
    writeFileBytes(outside + u"/Аня (pc9)/Setuplit.log"_s, "\r\n");
    makeFile(u"pc1/Борис (pc1)/Setuplit.log"_s);
    // One link stands for a whole computer's folder, the next for a single copy within a real one:
    // both levels of the walk are tried.
    ASSERT_TRUE(QFile::link(outside, path(u"pc9"_s)));
    ASSERT_TRUE(QFile::link(outside + u"/Аня (pc9)"_s, path(u"pc1/Аня (pc9)"_s)));

    const ClassFolders read = readClassFolders({folder()}, kNow);
    EXPECT_EQ(copiesRead(read), QStringList{u"pc1/Борис (pc1)"_s});
    EXPECT_FALSE(isComputerFolder(path(u"pc9"_s)));
}

TEST_F(ClassOverviewTest, EveryFolderGivenIsReadOnceAndOneThatIsNotThereIsAProblem)
{
    makeFile(u"pc1/Аня (pc1)/Setuplit.log"_s);
    makeFile(u"pc2/Борис (pc2)/Setuplit.log"_s);
    // pc1 and pc2 are reached twice, by themselves and through the folder above them, and one path
    // ends in a slash; each copy must still come once.
    const ClassFolders read =
        readClassFolders({path(u"pc1"_s), folder(), path(u"pc2/"_s), path(u"нет такой"_s)}, kNow);
    EXPECT_EQ(copiesRead(read), (QStringList{u"pc1/Аня (pc1)"_s, u"pc2/Борис (pc2)"_s}));
    // Asserted before front() is called, which needs a list that is not empty.
    ASSERT_EQ(read.problems.size(), 1);
    EXPECT_TRUE(read.problems.front().contains(u"нет такой"_s))
        << read.problems.front().toStdString();
}

// Аня on two computers, her name typed differently on each, received into
// two folders; Борис on one of them.
TEST_F(ClassOverviewTest, OneChildOnTwoComputersIsOneRow)
{
    writeCopy(u"pc1/Аня (pc1)"_s, u"Аня"_s, u"pc1"_s, {QDate(2026, 12, 20), QDate(2026, 12, 29)},
              kMisplacedPoint);
    // The name differs from the other copy's in case and in the spaces around it, and still means
    // the same child. 30 December is given twice, for two runs on one day.
    writeCopy(u"pc2/аня (pc2)"_s, u" аня "_s, u"pc2"_s,
              {QDate(2026, 12, 28), QDate(2026, 12, 30), QDate(2026, 12, 30)}, kNoAnswer);
    writeCopy(u"pc2/Борис (pc2)"_s, u"Борис"_s, u"pc2"_s, {QDate(2026, 12, 27)}, kNoAnswer);

    // pc2 is given first, yet the row below lists its computers as «pc1, pc2».
    const ClassOverview overview = readClassOverview({path(u"pc2"_s), path(u"pc1"_s)}, kNow);
    ASSERT_EQ(overview.rows.size(), 2u);
    const ChildRow& anya = overview.rows[0].row;
    EXPECT_EQ(anya.name, u"аня"_s); // as the newest copy writes it
    EXPECT_EQ(anya.computer, u"pc1, pc2"_s);
    // Two runs on pc1 and three on pc2. Only the run of 20 December is more than a week before
    // kNow, which leaves 4 for the last week, each with its one wrong answer.
    EXPECT_EQ(anya.starts, 5);
    EXPECT_EQ(anya.startsLastWeek, 4);
    EXPECT_EQ(anya.wrongLastWeek, 4);
    EXPECT_EQ(anya.lastStart, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    // The time of the newest copy, 20:00, not that of the last start, 10:00.
    EXPECT_EQ(anya.lastCopy, QDateTime(QDate(2026, 12, 30), QTime(20, 0)));
    // Three unanswered on one computer outweigh two misplaced points on the
    // other, whichever copy is read first.
    EXPECT_EQ(anya.commonKindLastMonth, ErrorKind::NoAnswer);
    EXPECT_FALSE(anya.stale);
    ASSERT_EQ(overview.rows[0].copies.size(), 2u);
    EXPECT_EQ(overview.rows[1].row.name, u"Борис"_s);
    EXPECT_EQ(overview.rows[1].row.computer, u"pc2"_s);
    EXPECT_EQ(overview.rows[1].row.starts, 1);
}

TEST_F(ClassOverviewTest, ChildrenOfDifferentNamesStayApart)
{
    writeCopy(u"Аня (pc1)"_s, u"Аня"_s, u"pc1"_s, {QDate(2026, 12, 29)}, kNoAnswer);
    // This name begins with the whole of the first one, and the next has the same letters in
    // another order: only equal names may join.
    writeCopy(u"Аня Б (pc1)"_s, u"Аня Б"_s, u"pc1"_s, {QDate(2026, 12, 29)}, kNoAnswer);
    writeCopy(u"Яна (pc1)"_s, u"Яна"_s, u"pc1"_s, {QDate(2026, 12, 29)}, kNoAnswer);
    const ClassOverview overview = readClassOverview({folder()}, kNow);
    ASSERT_EQ(overview.rows.size(), 3u);
    EXPECT_EQ(overview.rows[0].row.name, u"Аня"_s);
    EXPECT_EQ(overview.rows[1].row.name, u"Аня Б"_s);
    EXPECT_EQ(overview.rows[2].row.name, u"Яна"_s);
}

// A copy that cannot be read adds nothing and hides nothing; the row tells a
// problem only when no copy was read, and is stale only when every copy is.
TEST_F(ClassOverviewTest, ACopyWithoutItsReportLeavesTheOthersCounted)
{
    writeCopy(u"pc1/Аня (pc1)"_s, u"Аня"_s, u"pc1"_s, {QDate(2026, 12, 29)}, kNoAnswer);
    // Laid out by hand: an info file and a report still arriving, but no report yet.
    makeFolder(u"pc2/Аня (pc2)"_s);
    writeFileBytes(path(u"pc2/Аня (pc2)/cifernok-child.ini"_s),
                   childInfoBytes({u"Аня"_s, u"pc2"_s, u"2.2"_s, kNow.addDays(-1)}));
    makeFile(u"pc2/Аня (pc2)/~syncthing~Setuplit.log.tmp"_s);
    // No days, so this copy has an info file of 1 December and no report; the other one of this
    // child is of 11 December and still arriving.
    writeCopy(u"pc1/Вера (pc1)"_s, u"Вера"_s, u"pc1"_s, {}, kNoAnswer);
    makeFolder(u"pc2/Вера (pc2)"_s);
    makeFile(u"pc2/Вера (pc2)/~syncthing~Setuplit.log.tmp"_s);
    writeFileBytes(path(u"pc2/Вера (pc2)/cifernok-child.ini"_s),
                   childInfoBytes({u"Вера"_s, u"pc2"_s, u"2.2"_s, kNow.addDays(-20)}));

    const ClassOverview overview = readClassOverview({folder()}, kNow);
    ASSERT_EQ(overview.rows.size(), 2u);
    const ChildRow& anya = overview.rows[0].row;
    EXPECT_EQ(anya.problem, QString());
    EXPECT_EQ(anya.starts, 1);
    EXPECT_EQ(anya.computer, u"pc1, pc2"_s);
    EXPECT_EQ(anya.commonKindLastMonth, ErrorKind::NoAnswer);
    EXPECT_FALSE(anya.stale);
    // Since the other copy was read, the trouble goes here with its computer's name in front, and
    // the row's own problem stays empty.
    EXPECT_EQ(anya.copyProblems, QStringList{u"pc2: Копия ещё передаётся"_s});
    const ChildRow& vera = overview.rows[1].row;
    // With no copy read, the row itself tells the problem, here that of pc2, the later copy, and
    // the list of copies' problems stays empty.
    EXPECT_EQ(vera.problem, u"Копия ещё передаётся"_s);
    EXPECT_TRUE(vera.stale);
    EXPECT_TRUE(vera.copyProblems.isEmpty());
}

// The summary of all the child's copies: their runs one after another in
// time, the copy of the oldest last start first.
TEST_F(ClassOverviewTest, TheChildsReportsReadAsOneInTimeOrder)
{
    // The later run is written first, so the order of writing cannot pass for the order in time.
    writeCopy(u"pc2/Аня (pc2)"_s, u"Аня"_s, u"pc2"_s, {QDate(2026, 12, 28)}, kNoAnswer);
    writeCopy(u"pc1/Аня (pc1)"_s, u"Аня"_s, u"pc1"_s, {QDate(2026, 12, 10), QDate(2026, 12, 11)},
              kMisplacedPoint);
    const ClassOverview overview = readClassOverview({folder()}, kNow);
    ASSERT_EQ(overview.rows.size(), 1u);
    const ReportItems report = readChildReports(overview.rows[0]);
    EXPECT_EQ(report.status, ReportItems::Status::Whole);
    const ReportSummary summary = summarizeReport(report.text);
    // Two runs from pc1 and one from pc2; the size is asserted before the runs are read by index.
    ASSERT_EQ(summary.runs.runs.size(), 3u);
    // The expected date comes from reading that copy alone, so the test does not depend on how a
    // report writes dates.
    EXPECT_EQ(summary.runs.runs[0].date,
              summarizeReport(readCopiedReport(path(u"pc1/Аня (pc1)"_s)).text).runs.runs[0].date);
    // The only run of pc2, of 28 December, must come last, after both runs of pc1.
    EXPECT_EQ(summary.runs.runs[2].date,
              summarizeReport(readCopiedReport(path(u"pc2/Аня (pc2)"_s)).text).runs.runs[0].date);
}

} // namespace
} // namespace cifernok
