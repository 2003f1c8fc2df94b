// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/teacher_assignment.h"

#include "drill/drill_controller.h"
#include "platform/program_settings.h"
#include "platform/random_generator.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/done_assignments.h"
#include "support/case_names.h"
#include "support/fake_process_list.h"
#include "support/file_bytes.h"
#include "support/file_kinds.h"
#include "support/log_capture.h"
#include "support/report_text.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// The fixture's clock at the first start. Whole texts are compared, so both blanks before the 5
// count.
const QString kTodaysStart = u"\r\nЗапуск программы  5 декабря 2003 г. в 10:00:00\r\n\r\n"_s;
// Kept without the time for starts after the first, when the clock has moved on. The kinds stand
// in the order of assignmentFile().
const QString kAssignmentWords = u"Задание учителя: ошибка при переносе, перепутано действие в "_s;
const QString kAssignmentLine = kAssignmentWords + u"10:00:00\r\n"_s;

// A valid assignment for Маша unless the arguments say otherwise. Nothing is checked here, so a
// test can ask for a count that the program refuses. The id is what marks an assignment as done:
// the same text under another id is a new assignment.
QByteArray assignmentFile(const QByteArray& id, int count, const QByteArray& name = "Маша")
{
    return "[assignment]\nid=" + id + "\nname=" + name +
           "\nkinds=ошибка при переносе;перепутано действие\ncount=" + QByteArray::number(count) +
           "\ngiven=2003-12-04T18:00:00+03:00\nfrom=Анна Сергеевна\n";
}

using test::LogCapture;

// The child Маша's computer with an assignments folder set; what lies in
// the folder is each test's. Starts are drills of the main window, one
// after another, in simulated time.
class AssignmentDrill : public testing::Test
{
protected:
    // The drill is built here without StartUp, so the progress record and the report it is to find
    // are laid down first. The assignments folder is left empty, and the name is set because the
    // file is looked up by it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_TRUE(rewriteBytes(m_data.progressPath(), "\"ни разу не решены\",\"secret\"\r\n"));
        ASSERT_TRUE(rewriteLines(m_data.reportPath(), {QString()}));
        ASSERT_TRUE(m_settings.setChildName(u"Маша"_s));
        ASSERT_TRUE(m_settings.setAssignmentsFolder(folder()));
    }

    QString folder() const { return m_dir.filePath(u"Задания"_s); }
    QString fileOf(const QString& child) const
    {
        return folder() + u'/' + assignmentFileName(child);
    }
    // Writes over the file already there, as when a teacher replaces one assignment with the next.
    void send(const QByteArray& bytes, const QString& child = u"Маша"_s)
    {
        writeFileBytes(fileOf(child), bytes);
    }

    // A new start of the program: the window's load.
    void start()
    {
        // The last start is closed before the report is measured, so its exit record counts as the
        // earlier start's and stays out of thisStartsReport().
        if (m_drill)
            m_drill->unload();
        m_reportBefore = report().size();
        // The clock and the random generator carry on from the start before. There is no report
        // share, and the settings are what lead the drill to the assignments folder.
        m_drill = std::make_unique<DrillController>(
            DrillServices{m_time, m_random, m_processes, m_data, {}, nullptr, &m_settings});
        m_drill->load();
    }
    QString report() const { return fromWindows1251(fileBytes(m_data.reportPath())); }
    // Cuts by characters of the decoded text, the same measure that start() took, and not by the
    // bytes of the file.
    QString thisStartsReport() const { return report().mid(m_reportBefore); }
    const MainView& view() const { return m_drill->view(); }
    const Drill& drill() const { return m_drill->drill(); }
    void seconds(int s) { m_time.advance(qint64(s) * 1000); }
    // Solves the sheet on the window, with one wrong row first if asked, and
    // waits out the hold.
    void solve(bool oneWrongFirst = false)
    {
        // Fills in the right answers and then spoils the fourth row, so exactly one wrong answer
        // goes into the report. This way takes 6 + 30 + 6 = 42 seconds in all, and without the
        // wrong answer it is 36; the times the tests expect rest on these sums.
        if (oneWrongFirst) {
            m_drill->fillIn();
            m_drill->answerEdited(3, u"-1"_s);
            m_drill->submit();
            seconds(6);
        }
        seconds(30);
        m_drill->fillIn();
        m_drill->submit();
        seconds(6);
    }
    // Hidden entries and folders are listed too, so that nothing left behind in the folder can
    // escape the tests.
    QStringList folderEntries() const
    {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
    DataDirectory m_data{m_dir.filePath(u"data"_s)};
    ProgramSettings m_settings{m_dir.filePath(u"cifernok.conf"_s)};
    SimulatedTime m_time{QDateTime(QDate(2003, 12, 5), QTime(10, 0))};
    RandomGenerator m_random{20031205};
    ScriptedProcessList m_processes;
    // Declared after all that it is given, so it is destroyed before them.
    std::unique_ptr<DrillController> m_drill;
    qsizetype m_reportBefore = 0;
};

TEST_F(AssignmentDrill, OpensWithItsSheetTitledAsTheTeachersBeforeTheAddition)
{
    send(assignmentFile("a1", 10));
    start();
    EXPECT_EQ(thisStartsReport(), kTodaysStart + kAssignmentLine);
    EXPECT_TRUE(drill().practice);
    EXPECT_TRUE(view().practiceVisible);
    EXPECT_EQ(view().practiceTitle, u"Задание учителя"_s);
    // The assignment is a practice sheet set before the addition, not a stage of its own: the
    // stage is Addition already while practice is true.
    EXPECT_EQ(drill().stage, Stage::Addition);
    const RowOperations& operations = drill().practiceOperations;
    for (std::size_t i = 0; i < view().sheet.rows.size(); ++i) {
        EXPECT_FALSE(view().sheet.rows[i].first.isEmpty()) << i;
        EXPECT_EQ(view().sheet.rows[i].sign, signText(operations[i])) << i;
    }
    // It is enough that one row is no addition; how the operations are shared out is left to
    // chance.
    EXPECT_NE(std::count(operations.begin(), operations.end(), Operation::Addition), kSheetRows)
        << "aimed at a mixed-up operation, its rows mix them";
    EXPECT_FALSE(view().sheet.focusFirstAnswer) << "the first sheet, as the design's";
}

TEST_F(AssignmentDrill, TwentyExamplesAreTwoSheetsAndItIsDoneAfterTheSecond)
{
    // A sheet holds ten examples, so 20 of them need two.
    send(assignmentFile("a1", 20));
    start();
    const ExerciseSheet first = view().sheet;
    solve(true);
    EXPECT_TRUE(drill().practice) << "the second sheet of the assignment";
    EXPECT_EQ(view().practiceTitle, u"Задание учителя"_s);
    EXPECT_TRUE(view().sheet.focusFirstAnswer);
    // One differing number is enough, since a single row may repeat by chance.
    bool different = false;
    for (std::size_t i = 0; i < first.rows.size(); ++i) {
        EXPECT_FALSE(view().sheet.rows[i].first.isEmpty()) << i;
        different = different || view().sheet.rows[i].first != first.rows[i].first ||
                    view().sheet.rows[i].second != first.rows[i].second;
    }
    EXPECT_TRUE(different) << "ten new examples";
    // Nothing is noted after the first sheet, neither in the report nor in the list of done
    // assignments; both wait for the last one.
    EXPECT_FALSE(report().contains(u"выполнено"_s));
    EXPECT_TRUE(doneAssignmentIds(m_data).isEmpty());

    solve();
    const QStringList lines = thisStartsReport().split(u"\r\n"_s);
    // An empty line, the start, an empty line, the assignment, the wrong answer, the completion,
    // and the empty piece after the last line break.
    ASSERT_EQ(lines.size(), 7) << thisStartsReport().toStdString();
    EXPECT_EQ(lines[3] + u"\r\n"_s, kAssignmentLine);
    EXPECT_EQ(lines[4].mid(23, 3), u"-1 "_s) << "its wrong answer, in the answer's column";
    // The first sheet took 42 seconds and the second was submitted 30 later, at 10:01:12. The
    // record comes after the 6 seconds of the hold, which makes 78 seconds, or 10:01:18.
    EXPECT_EQ(lines[5], u"Задание учителя выполнено в 10:01:18"_s);
    EXPECT_EQ(doneAssignmentIds(m_data), QSet<QString>{u"a1"_s});
    EXPECT_FALSE(drill().practice);
    EXPECT_FALSE(view().practiceVisible);
    EXPECT_EQ(drill().operation, Operation::Addition);
    for (const SheetRow& row : view().sheet.rows)
        EXPECT_EQ(row.sign, u"+"_s);
    EXPECT_FALSE(report().contains(u"Работа над ошибками"_s));
}

TEST_F(AssignmentDrill, ADoneAssignmentIsNotSetAgainButANewOneIs)
{
    send(assignmentFile("a1", 10));
    start();
    solve();
    // The file still lies in the folder; it is the id kept in the child's data that stops it from
    // being set again.
    start();
    EXPECT_EQ(thisStartsReport().count(u"Задание учителя"_s), 0)
        << thisStartsReport().toStdString();
    EXPECT_FALSE(drill().practice);

    send(assignmentFile("b2", 10));
    start();
    EXPECT_TRUE(thisStartsReport().contains(kAssignmentWords));
    EXPECT_TRUE(drill().practice);
}

TEST_F(AssignmentDrill, AnUnfinishedAssignmentIsOfferedAgain)
{
    send(assignmentFile("a1", 20));
    start();
    // Solves the first of the two sheets, so the assignment is begun but not done.
    solve();
    start(); // closed on the second sheet
    EXPECT_TRUE(thisStartsReport().contains(kAssignmentWords));
    EXPECT_TRUE(drill().practice);
    EXPECT_TRUE(doneAssignmentIds(m_data).isEmpty());
    EXPECT_FALSE(report().contains(u"выполнено"_s));
}

TEST_F(AssignmentDrill, ItTakesThePlaceOfTheComputersOwnPractice)
{
    ASSERT_TRUE(m_settings.setPracticeEnabled(true));
    // 123.456 + 78.9 is 202.356; the answer 201.356 has lost the one carried from the tenths. Four
    // such lines under yesterday's start give the computer's own practice mistakes to work on, so
    // its absence below is the assignment's doing.
    const QString carry =
        test::wrongLine(u" 123.456"_s, u'+', u" 78.9"_s, u"201.356"_s, u" 202.356"_s);
    ASSERT_TRUE(rewriteLines(m_data.reportPath(),
                             {QString(), u"Запуск программы  4 декабря 2003 г. в 10:00:00"_s,
                              QString(), carry, carry, carry, carry}));
    send(assignmentFile("a1", 10));
    start();
    EXPECT_EQ(thisStartsReport(), kTodaysStart + kAssignmentLine);
    solve();
    EXPECT_FALSE(drill().practice) << "the addition follows, with no practice sheet between";
    EXPECT_FALSE(report().contains(u"Работа над ошибками"_s));
}

TEST_F(AssignmentDrill, TheFolderIsNeverWrittenInto)
{
    send(assignmentFile("a1", 10));
    const QByteArray sent = fileBytes(fileOf(u"Маша"_s));
    start();
    solve();
    // Covers a start that finds the assignment already done, and the unload after it covers the
    // exit. What was done is kept in the data directory, so the teacher's file must stay the same
    // to the byte.
    start();
    m_drill->unload();
    EXPECT_EQ(folderEntries(), QStringList{assignmentFileName(u"Маша"_s)});
    EXPECT_EQ(fileBytes(fileOf(u"Маша"_s)), sent);
}

TEST_F(AssignmentDrill, NoFileIsNoNews)
{
    // Set up before the start, to catch what loading logs. A missing file is the usual case and
    // logs nothing, unlike a file that is there but can't be used.
    const LogCapture log;
    start();
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join(u'\n').toStdString();
    EXPECT_EQ(thisStartsReport(), kTodaysStart);
}

TEST_F(AssignmentDrill, WithoutTheSettingNothingChanges)
{
    send(assignmentFile("a1", 10));
    // The file is valid and in its place, so the empty setting alone keeps it from being set.
    ASSERT_TRUE(m_settings.setAssignmentsFolder(QString()));
    start();
    EXPECT_EQ(thisStartsReport(), kTodaysStart);
    EXPECT_FALSE(drill().practice);
    EXPECT_EQ(view().practiceTitle, u"Работа над ошибками"_s);
}

// A file that is no assignment for this child changes nothing the child
// sees: the start is the design's.
struct HostileFile
{
    const char* name;
    QByteArray bytes;
};

// Takes its own copy of the bytes, as replace() changes them in place. If the text sought is not
// there, the bytes come back as they were and the case would be a valid assignment, so it must
// match assignmentFile() to the letter.
QByteArray replaced(QByteArray bytes, const QByteArray& what, const QByteArray& by)
{
    return bytes.replace(what, by);
}

// All but the last are a valid assignment with one thing wrong, so each tests one rule. Петя's is
// sent under Маша's file name, so the name inside must be what rules it out. The unknown kind
// stands beside a known one and still spoils the whole file. The oversized one is valid text with
// enough empty lines added to pass the limit.
const HostileFile kHostileFiles[] = {
    {"another child's name", assignmentFile("a1", 10, "Петя")},
    {"unknown kind", replaced(assignmentFile("a1", 10), "ошибка при переносе", "rm -rf")},
    {"count 1000", assignmentFile("a1", 1000)},
    {"no id", replaced(assignmentFile("a1", 10), "id=a1\n", "")},
    {"not UTF-8", replaced(assignmentFile("a1", 10), "Маша", "\xcc\xe0\xf8\xe0")},
    {"oversized", assignmentFile("a1", 10) + QByteArray(kLongestAssignmentFile, '\n')},
    {"binary", QByteArray(4096, '\0')},
};

class HostileAssignment : public AssignmentDrill, public testing::WithParamInterface<HostileFile>
{
};

TEST_P(HostileAssignment, ChangesNothing)
{
    send(GetParam().bytes);
    const LogCapture log;
    start();
    // For the parent's or the teacher's bug report, never for the child.
    ASSERT_EQ(log.messages().size(), 1) << log.messages().join(u'\n').toStdString();
    EXPECT_TRUE(log.messages()[0].startsWith(u"cifernok.records no assignment in "_s + folder()))
        << log.messages()[0].toStdString();
    EXPECT_EQ(thisStartsReport(), kTodaysStart);
    EXPECT_FALSE(drill().practice);
    EXPECT_FALSE(view().practiceVisible);
    // The refused file is left where it lies, neither removed nor renamed.
    EXPECT_EQ(folderEntries(), QStringList{assignmentFileName(u"Маша"_s)});
}

INSTANTIATE_TEST_SUITE_P(TeacherAssignment, HostileAssignment, testing::ValuesIn(kHostileFiles),
                         test::byName);

class AssignmentInPlace : public AssignmentDrill, public testing::WithParamInterface<FileKind>
{
};

TEST_P(AssignmentInPlace, ChangesNothing)
{
    // A valid assignment outside the folder, handed to make() along with the child's path. If
    // something in the file's place led to it and were followed, the assignment would be set and
    // the test would fail.
    const QString good = m_dir.filePath(u"elsewhere.ini"_s);
    writeFileBytes(good, assignmentFile("a1", 10));
    GetParam().make(fileOf(u"Маша"_s), good);
    start();
    EXPECT_EQ(thisStartsReport(), kTodaysStart);
    EXPECT_FALSE(drill().practice);
}

INSTANTIATE_TEST_SUITE_P(TeacherAssignment, AssignmentInPlace, testing::ValuesIn(notRegularFiles()),
                         test::byName);

TEST_F(AssignmentDrill, OnlyTheChildsOwnFileCounts)
{
    // Another child's file in the shared folder is not taken in place of a missing one. With both
    // there, Маша's is chosen. The lookup is called directly, with no drill started.
    send(assignmentFile("p1", 10, "Петя"), u"Петя"_s);
    EXPECT_EQ(pendingAssignment(m_settings, m_data), std::nullopt);
    send(assignmentFile("m1", 10));
    const std::optional<Assignment> pending = pendingAssignment(m_settings, m_data);
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->id, u"m1"_s);
    EXPECT_EQ(pending->count, 10);
}

} // namespace
} // namespace cifernok
