// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/report_runs.h"

#include "records_fixture.h"

#include "records/report_format.h"
#include "records/report_log.h"
#include "support/case_names.h"

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Checks the reading of a report back into runs, notices and a count of lines that could not be
// read. Some tests append records through ReportLog under a set clock and read either the window's
// text or the decoded file; the order of the appends is then the order of the runs. Others build
// the text by hand, so that damaged, cut or edited records can be tried. Both kinds hand the text
// to readReportRuns, whose optional visitors receive the wrong answers one by one, while
// readWrongAnswerLine is also tried alone on a single line.
const QString kDashes = QString(50, u'-');

// Writes through the report log itself and reads back what the report window
// shows, so the reading follows the real columns and line forms.
class ReportRunsTest : public RecordsTest
{
protected:
    // Records appended after this call carry the new time. Tests that never call it expect
    // 16:02:11 on 5 December 2003, the moment the fixture's clock starts from.
    void at(int h, int m, int s) { setTime(QTime(h, m, s)); }
    // Reads the report anew at each call, so it has to come after the last append a test wants to
    // see.
    QString shown() const { return log().readReportItems().text; }
};

TEST_F(ReportRunsTest, ExampleRunIsReadWhole)
{
    const ReportLog report = log();
    ASSERT_TRUE(report.resetReport());
    ASSERT_TRUE(report.appendProgramStart());
    // Operands and the right result go in with a leading blank, the child's answer without one.
    // The expectations at the end depend on this: the operands are trimmed there, but the right
    // result is compared with its blank.
    ASSERT_TRUE(report.appendWrongAnswer(
        {u" 123.456", Operation::Addition, u" 78.9", u"200.356", u" 202.356"}));
    // An unanswered example carries words where the number would stand. It must still be read as a
    // wrong answer and counted on the addition sheet.
    ASSERT_TRUE(report.appendWrongAnswer(
        {u" 5.5", Operation::Addition, u" 12.75", u"ответ не дан", u" 18.25"}));
    at(16, 10, 5);
    ASSERT_TRUE(report.appendCalculatorDetected());
    ASSERT_TRUE(report.appendCalculatorClosed());
    ASSERT_TRUE(report.appendWrongAnswer(
        {u" 123456.7891", Operation::Division, u" .5", u"246913.578", u" 246913.5782"}));
    ASSERT_TRUE(report.appendCompletion());
    at(16, 31, 50);
    ASSERT_TRUE(report.appendProgramExit(true));

    // The visitor copies each text into a string of its own, because the reading is only lent to
    // it for the call and the rows are compared after readReportRuns has returned.
    std::vector<std::pair<qsizetype, QString>> rows;
    const ReportRuns read =
        readReportRuns(shown(), [&](qsizetype run, const WrongAnswerReading& read) {
            const WrongAnswerTexts& row = read.texts();
            rows.emplace_back(run, row.first.trimmed().toString() + u'|' + signText(row.operation) +
                                       u'|' + row.second.trimmed().toString() + u'|' +
                                       row.answer.toString() + u'|' + row.right.toString());
        });

    EXPECT_EQ(read.unparsedLines, 0);
    EXPECT_TRUE(read.notices.empty());
    ASSERT_EQ(read.runs.size(), 1u);
    const ReportRun& run = read.runs[0];
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.date.text(), u"5 декабря 2003 г."_s);
    EXPECT_EQ(run.startTime.text(), u"16:02:11"_s);
    EXPECT_EQ(run.exitTime.text(), u"16:31:50"_s);
    // The completion record alone leads to AllSolved; the wrong answers by themselves would have
    // led no further than division.
    EXPECT_EQ(run.reached, Stage::AllSolved);
    // The counts stand in the order addition, subtraction, multiplication, division. Two
    // additions, one of them unanswered, and one division give 2, 0, 0, 1.
    EXPECT_EQ(run.wrongAnswers, (SheetCounts{2, 0, 0, 1}));
    EXPECT_TRUE(run.calculator);
    EXPECT_TRUE(run.fastStages.empty());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], std::pair(qsizetype(0), u"123.456|+|78.9|200.356| 202.356"_s));
    EXPECT_EQ(rows[1].second, u"5.5|+|12.75|ответ не дан| 18.25"_s);
    EXPECT_EQ(rows[2].second, u"123456.7891|:|.5|246913.578| 246913.5782"_s);
}

// The same line as the file holds it and as the window shows it.
TEST(ReportRunsLine, ColumnsAreFoundWithAndWithoutTheFirstBlank)
{
    // With its first blank the line has the sign at index 12, without it at index 11. Both forms
    // have to give the same five texts, so the reader must shift all columns together and not only
    // the first operand.
    const QString file = u" 123.456    + 78.9     200.356        202.356"_s;
    for (const QString& line : {file, file.mid(1)}) {
        WrongAnswerReading read;
        ASSERT_TRUE(readWrongAnswerLine(line, read)) << line.toStdString();
        const WrongAnswerTexts* row = &read.texts();
        EXPECT_EQ(row->first.trimmed(), u"123.456"_s);
        EXPECT_EQ(signText(row->operation), u"+"_s);
        EXPECT_EQ(row->second.trimmed(), u"78.9"_s);
        EXPECT_EQ(row->answer, u"200.356"_s);
        // The right result keeps the blank before its digits in both forms, while the child's
        // answer comes out with no padding at all. Callers that compare the two must allow for
        // that.
        EXPECT_EQ(row->right, u" 202.356"_s);
    }
}

TEST(ReportRunsLine, TheSignBecomesTheOperationOfItsSheet)
{
    const std::pair<QChar, Operation> signs[] = {{u'+', Operation::Addition},
                                                 {u'-', Operation::Subtraction},
                                                 {u'*', Operation::Multiplication},
                                                 {u':', Operation::Division}};
    for (const auto& [sign, operation] : signs) {
        QString line = u"52.3       + 7.8      54.5           44.5"_s;
        // The plus of this line is at index 11, and the computed index must hit exactly that
        // character. One of the two steps back is for the missing first blank, the other for
        // counting columns from one. A wrong index would leave the plus in place and add a second
        // sign.
        line[kSignColumn - 2] = sign; // as the window shows it, a column left of the file
        WrongAnswerReading read;
        ASSERT_TRUE(readWrongAnswerLine(line, read)) << line.toStdString();
        const WrongAnswerTexts* row = &read.texts();
        EXPECT_EQ(row->operation, operation) << line.toStdString();
        // SheetCounts is indexed by the value of Operation, so a division must raise element 3 and
        // leave the others at zero. Reordering the enumeration would change what each count means.
        SheetCounts counted{};
        counted[static_cast<std::size_t>(operation)] = 1;
        // The line stands alone here, with no start record, and still has to open a run. If it did
        // not, at(0) would throw and fail the test instead of reading past the end.
        EXPECT_EQ(readReportRuns(line).runs.at(0).wrongAnswers, counted) << line.toStdString();
    }
}

// Three runs show how the stage reached is worked out. A fast note proves its stage was finished,
// so the run got at least to the next one; a wrong answer proves only that its own stage was
// reached; with neither, the run counts as having reached addition.
TEST_F(ReportRunsTest, FastNotesAndWrongAnswersTellHowFarTheChildGot)
{
    const ReportLog report = log();
    ASSERT_TRUE(report.appendProgramStart());
    ASSERT_TRUE(report.appendFastStageNote(Stage::Addition));
    ASSERT_TRUE(
        report.appendWrongAnswer({u" 52.3", Operation::Subtraction, u" 7.8", u"54.5", u" 44.5"}));
    ASSERT_TRUE(report.appendFastStageNote(Stage::Subtraction));
    ASSERT_TRUE(report.appendFastStageNote(Stage::Multiplication));
    ASSERT_TRUE(report.appendProgramExit(false));
    ASSERT_TRUE(report.appendProgramStart());
    ASSERT_TRUE(
        report.appendWrongAnswer({u" 52.3", Operation::Subtraction, u" 7.8", u"54.5", u" 44.5"}));
    ASSERT_TRUE(report.appendProgramExit(false));
    ASSERT_TRUE(report.appendProgramStart());
    ASSERT_TRUE(report.appendProgramExit(false));

    const ReportRuns read = readReportRuns(shown());
    EXPECT_EQ(read.unparsedLines, 0);
    ASSERT_EQ(read.runs.size(), 3u);
    // The last fast note is for multiplication, which puts the run in division although no
    // division was answered wrongly. The earlier mistake in subtraction must not pull the stage
    // back.
    EXPECT_EQ(read.runs[0].reached, Stage::Division);
    EXPECT_EQ(read.runs[0].fastStages,
              (std::vector{Stage::Addition, Stage::Subtraction, Stage::Multiplication}));
    EXPECT_EQ(read.runs[1].reached, Stage::Subtraction);
    EXPECT_EQ(read.runs[1].wrongAnswers, (SheetCounts{0, 1, 0, 0}));
    EXPECT_EQ(read.runs[2].reached, Stage::Addition);
    EXPECT_FALSE(read.runs[2].calculator);
}

// The records give five runs: the lone wrong answer, the start with its exit, the calculator
// record after that exit, and the two starts that follow each other. The first and third have no
// start record and are told from the rest by started being false.
TEST_F(ReportRunsTest, RecordsBeforeTheFirstStartAndAfterAnEndFormRunsOfUnknownDate)
{
    const ReportLog report = log();
    ASSERT_TRUE(report.appendWrongAnswer({u" 1", Operation::Addition, u" 2", u"4", u" 3"}));
    ASSERT_TRUE(report.appendProgramStart());
    ASSERT_TRUE(report.appendProgramExit(true));
    ASSERT_TRUE(report.appendCalculatorDetected());
    // A run ended by the ten-hour limit has no exit record: the next start
    // begins a new run all the same.
    ASSERT_TRUE(report.appendProgramStart());
    ASSERT_TRUE(report.appendProgramStart());

    const ReportRuns read = readReportRuns(shown());
    ASSERT_EQ(read.runs.size(), 5u);
    EXPECT_FALSE(read.runs[0].started);
    EXPECT_EQ(read.runs[0].wrongAnswers[0], 1);
    EXPECT_TRUE(read.runs[1].started);
    EXPECT_FALSE(read.runs[2].started);
    EXPECT_TRUE(read.runs[2].calculator);
    // The second of two starts in a row closes the run before it, and that run's exit time stays
    // null because no record gave one.
    EXPECT_TRUE(read.runs[3].exitTime.isNull());
    EXPECT_TRUE(read.runs[4].started);
}

// A password record is kept as a whole line beside the runs and neither opens a run nor counts as
// unread. The one appended between an exit and the next start shows this: two runs come out, where
// a calculator record in the same place would have made a third.
TEST_F(ReportRunsTest, PasswordRecordsBecomeNoticesBeforeTheirRun)
{
    const ReportLog report = log();
    ASSERT_TRUE(report.appendProgramStart());
    ASSERT_TRUE(report.appendProgramExit(true));
    ASSERT_TRUE(report.appendPasswordSetAnew());
    ASSERT_TRUE(report.appendProgramStart());
    ASSERT_TRUE(report.appendClearPasswordReplaced());

    const ReportRuns read = readReportRuns(shown());
    EXPECT_EQ(read.unparsedLines, 0);
    ASSERT_EQ(read.notices.size(), 2u);
    EXPECT_EQ(read.notices[0].line, u"Пароль доступа задан заново в 16:02:11"_s);
    // nextRun is the index of the run the notice stands before. One run was complete when this
    // notice was written, so it points at run 1.
    EXPECT_EQ(read.notices[0].nextRun, 1);
    EXPECT_EQ(read.notices[1].line, u"Открытый пароль доступа заменён защищённым в 16:02:11"_s);
    EXPECT_EQ(read.runs.size(), 2u);
}

// The run a report was cleared in goes on after the clearing without its
// start, on the clearing's day; the notices the clearing kept stand before
// the next start.
TEST_F(ReportRunsTest, AClearedReportGoesOnWithTheRunItWasClearedIn)
{
    const ReportLog report = log();
    ASSERT_TRUE(report.appendProgramStart());
    at(16, 5, 0);
    // The start record written at 16:02:11 is dropped here and only the lines passed in are kept.
    // The clock is moved first so that the clearing can be told from that start by its time.
    ASSERT_TRUE(report.clearReport({u"Пароль доступа задан заново в 16:00:00"_s}));
    ASSERT_TRUE(report.appendWrongAnswer({u" 1", Operation::Addition, u" 2", u"4", u" 3"}));
    at(16, 31, 50);
    ASSERT_TRUE(report.appendProgramExit(false));
    // The next start falls on another day, which shows that the cleared run takes its date from
    // the clearing and not from the start that follows it.
    m_clock.setNow(QDateTime(QDate(2003, 12, 6), QTime(9, 0)));
    ASSERT_TRUE(report.appendProgramStart());

    // The window's text and the decoded file differ in form, for one in the first blank of a wrong
    // answer, but have to give the same runs and notices.
    for (const QString& text : {shown(), fromWindows1251(fileBytes(reportPath()))}) {
        const ReportRuns read = readReportRuns(text);
        EXPECT_EQ(read.unparsedLines, 0);
        ASSERT_EQ(read.runs.size(), 2u);
        const ReportRun& cleared = read.runs[0];
        // The run counts as started although its start record is gone. Its date and start time
        // come from the clearing, so 16:05:00 is expected here and not 16:02:11.
        EXPECT_TRUE(cleared.started);
        EXPECT_EQ(cleared.date.text(), u"5 декабря 2003 г."_s);
        EXPECT_EQ(cleared.startTime.text(), u"16:05:00"_s);
        EXPECT_EQ(cleared.exitTime.text(), u"16:31:50"_s);
        EXPECT_EQ(cleared.wrongAnswers, (SheetCounts{1, 0, 0, 0}));
        EXPECT_EQ(read.runs[1].date.text(), u"6 декабря 2003 г."_s);
        ASSERT_EQ(read.notices.size(), 1u);
        EXPECT_EQ(read.notices[0].line, u"Пароль доступа задан заново в 16:00:00"_s);
        // The kept notice is older than the clearing but does not stand before the cleared run,
        // which has index 0. It is placed before the next start, at index 1.
        EXPECT_EQ(read.notices[0].nextRun, 1);
    }
}

// A practice sheet, written through the log and read in both forms: as the
// window shows it, the record's kinds split at the comma, and as the file
// holds it.
TEST_F(ReportRunsTest, PracticeAnswersAreCountedApartFromTheSheets)
{
    const ReportLog report = log();
    ASSERT_TRUE(report.appendProgramStart());
    const ErrorKind kinds[] = {ErrorKind::MixedOperation, ErrorKind::MisplacedPoint};
    ASSERT_TRUE(report.appendPracticeStart(kinds));
    ASSERT_TRUE(report.appendWrongAnswer(
        {u" 12.5", Operation::Subtraction, u" 3.125", u"15.625", u" 9.375"}));
    ASSERT_TRUE(
        report.appendWrongAnswer({u" 1.5", Operation::Multiplication, u" .25", u"3.75", u" .375"}));
    at(16, 9, 30);
    // This record closes the practice. The addition appended after it belongs to the ordinary
    // sheet again, which is why the sheets count one wrong answer and the practice two.
    ASSERT_TRUE(report.appendPracticeSolved());
    ASSERT_TRUE(report.appendWrongAnswer({u" 1", Operation::Addition, u" 2", u"4", u" 3"}));
    ASSERT_TRUE(report.appendProgramExit(false));
    const QString file = fromWindows1251(fileBytes(reportPath()));

    for (const QString& text : {shown(), file}) {
        std::vector<QString> sheets;
        std::vector<QString> practice;
        // The first visitor receives the rows of the ordinary sheets, the second those of the
        // practice. A row goes to one of them only: the answer 4 to the first, 15.625 and 3.75 to
        // the second.
        const ReportRuns read = readReportRuns(
            text,
            [&](qsizetype, const WrongAnswerReading& row) {
                sheets.push_back(row.texts().answer.toString());
            },
            [&](qsizetype run, const WrongAnswerReading& row) {
                EXPECT_EQ(run, 0);
                practice.push_back(signText(row.texts().operation) + row.texts().answer.toString());
            });
        EXPECT_EQ(read.unparsedLines, 0) << text.toStdString();
        ASSERT_EQ(read.runs.size(), 1u);
        const ReportRun& run = read.runs[0];
        EXPECT_EQ(run.wrongAnswers, (SheetCounts{1, 0, 0, 0}));
        // The practice holds a wrong multiplication, which on an ordinary sheet would have put the
        // run at that stage. Only the addition after the practice counts here.
        EXPECT_EQ(run.reached, Stage::Addition) << "a practice row reaches no stage";
        ASSERT_TRUE(run.practice);
        EXPECT_EQ(run.practice->kinds,
                  (std::vector{ErrorKind::MixedOperation, ErrorKind::MisplacedPoint}));
        EXPECT_EQ(run.practice->startTime.text(), u"16:02:11"_s);
        EXPECT_TRUE(run.practice->solved);
        EXPECT_EQ(run.practice->wrongAnswers, 2);
        EXPECT_EQ(sheets, std::vector{u"4"_s});
        EXPECT_EQ(practice, (std::vector{u"-15.625"_s, u"*3.75"_s}));
        // The total covers the four sheets alone. A caller that wants the practice's two mistakes
        // as well has to add them itself.
        EXPECT_EQ(wrongAnswerTotal(run), 1);
    }
}

TEST_F(ReportRunsTest, ARunWithoutPracticeHasNone)
{
    const ReportLog report = log();
    ASSERT_TRUE(report.appendProgramStart());
    ASSERT_TRUE(report.appendWrongAnswer({u" 1", Operation::Addition, u" 2", u"4", u" 3"}));
    ASSERT_TRUE(report.appendProgramExit(false));
    const ReportRuns read = readReportRuns(shown());
    ASSERT_EQ(read.runs.size(), 1u);
    EXPECT_FALSE(read.runs[0].practice);
}

// Practice records a report may hold damaged or cut, after the start of a
// run; what is read of them, and how many lines are not.
struct PracticeCase
{
    const char* name;
    std::vector<const char16_t*> lines;
    // When false, the first run must have no practice, and kinds, startTime and solved are not
    // compared.
    bool practice;
    std::vector<ErrorKind> kinds;
    // Empty when the record was cut before its time; the practice is then expected all the same,
    // with an empty start time.
    const char16_t* startTime;
    bool solved;
    qsizetype practiceWrong; // over all runs
    qsizetype sheetWrong;
    qsizetype unparsed;
};

class PracticeRecords : public testing::TestWithParam<PracticeCase>
{
};

// A wrong subtraction in the window's form: 12.5 - 3.125 is 9.375, and 15.625 is the sum. The same
// line serves inside and outside a practice, so that only its place among the records decides
// where it is counted.
const char16_t* const kPracticeWrong = u"12.5       - 3.125    15.625         9.375";

TEST_P(PracticeRecords, AreReadAsFarAsTheyGo)
{
    const PracticeCase& c = GetParam();
    QString text = u"\r\nЗапуск программы  5 декабря 2003 г. в 16:02:11\r\n\r\n"_s;
    for (const char16_t* line : c.lines)
        text += QString::fromUtf16(line) + u"\r\n"_s;
    const ReportRuns read = readReportRuns(text);
    ASSERT_FALSE(read.runs.empty());
    const ReportRun& run = read.runs[0];
    EXPECT_EQ(run.practice.has_value(), c.practice);
    if (run.practice) {
        EXPECT_EQ(run.practice->kinds, c.kinds);
        EXPECT_EQ(run.practice->startTime.text(), QString::fromUtf16(c.startTime));
        EXPECT_EQ(run.practice->solved, c.solved);
    }
    qsizetype practiceWrong = 0;
    qsizetype sheetWrong = 0;
    // The mistakes are added up over all runs because a line after an exit or a new start lands in
    // a later run. In UnsolvedUntilTheExit the first wrong answer belongs to the practice of run 0
    // and the second to the sheets of run 1.
    for (const ReportRun& each : read.runs) {
        practiceWrong += each.practice ? each.practice->wrongAnswers : 0;
        sheetWrong += wrongAnswerTotal(each);
    }
    EXPECT_EQ(practiceWrong, c.practiceWrong);
    EXPECT_EQ(sheetWrong, c.sheetWrong);
    EXPECT_EQ(read.unparsedLines, c.unparsed);
}

// An incomplete record costs one unread line but still opens its practice. In CutBeforeItsTime the
// kinds line has no time, so it counts as unread; the next answer is still the practice's, and the
// one after the solved record is the sheet's. A solved record with a broken time closes nothing,
// so the answer after it stays with the practice. In TwiceInOneRun the second record adds its new
// kind, does not repeat the known one, replaces the start time and makes the practice unsolved
// again, while the mistakes of both add up to two.
INSTANTIATE_TEST_SUITE_P(
    ReportRuns, PracticeRecords,
    testing::Values(
        PracticeCase{"OneKind",
                     {u"Работа над ошибками: ошибка при переносе в 16:02:12", kPracticeWrong},
                     true,
                     {ErrorKind::CarryError},
                     u"16:02:12",
                     false,
                     1,
                     0,
                     0},
        PracticeCase{"UnsolvedUntilTheExit",
                     {u"Работа над ошибками: ошибка при переносе в 16:02:12", kPracticeWrong,
                      u"Примеры решены не все", u"Выход из программы в 16:10:00",
                      u"--------------------------------------------------", kPracticeWrong},
                     true,
                     {ErrorKind::CarryError},
                     u"16:02:12",
                     false,
                     1,
                     1,
                     0},
        PracticeCase{"ANewStartEndsIt",
                     {u"Работа над ошибками: ошибка при переносе в 16:02:12", kPracticeWrong,
                      u"Запуск программы  6 декабря 2003 г. в 16:02:11", kPracticeWrong},
                     true,
                     {ErrorKind::CarryError},
                     u"16:02:12",
                     false,
                     1,
                     1,
                     0},
        PracticeCase{"KindsOnThreeLines",
                     {u"Работа над ошибками: перепутано действие", u"вычитание без заёма",
                      u"ошибка при переносе в 16:02:12"},
                     true,
                     {ErrorKind::MixedOperation, ErrorKind::SubtractionWithoutBorrowing,
                      ErrorKind::CarryError},
                     u"16:02:12",
                     false,
                     0,
                     0,
                     0},
        PracticeCase{"CutBeforeItsTime",
                     {u"Работа над ошибками: перепутано действие", kPracticeWrong,
                      u"Работа над ошибками выполнена в 16:05:00", kPracticeWrong},
                     true,
                     {ErrorKind::MixedOperation},
                     u"",
                     true,
                     1,
                     1,
                     1},
        PracticeCase{
            "CutBeforeTheExit",
            {u"Работа над ошибками: перепутано действие", u"Выход из программы в 16:10:00"},
            true,
            {ErrorKind::MixedOperation},
            u"",
            false,
            0,
            0,
            1},
        PracticeCase{"NoKindOfTheSummary",
                     {u"Работа над ошибками: что-то своё в 16:02:12", kPracticeWrong},
                     true,
                     {},
                     u"16:02:12",
                     false,
                     1,
                     0,
                     1},
        PracticeCase{"OneKindUnknown",
                     {u"Работа над ошибками: перепутано действие, что-то своё в 16:02:12"},
                     true,
                     {ErrorKind::MixedOperation},
                     u"16:02:12",
                     false,
                     0,
                     0,
                     1},
        PracticeCase{"SolvedWithoutARecord",
                     {u"Работа над ошибками выполнена в 16:05:00", kPracticeWrong},
                     false,
                     {},
                     u"",
                     false,
                     0,
                     1,
                     1},
        PracticeCase{"SolvedWithABrokenTime",
                     {u"Работа над ошибками: перепутано действие в 16:02:12",
                      u"Работа над ошибками выполнена в 16:0", kPracticeWrong},
                     true,
                     {ErrorKind::MixedOperation},
                     u"16:02:12",
                     false,
                     1,
                     0,
                     1},
        PracticeCase{"TwiceInOneRun",
                     {u"Работа над ошибками: перепутано действие в 16:02:12", kPracticeWrong,
                      u"Работа над ошибками выполнена в 16:05:00",
                      u"Работа над ошибками: ошибка при переносе, перепутано действие в 16:06:00",
                      kPracticeWrong},
                     true,
                     {ErrorKind::MixedOperation, ErrorKind::CarryError},
                     u"16:06:00",
                     false,
                     2,
                     0,
                     0}),
    test::byName);

// Assignment records with what has to be read from them. There is no flag for a missing
// assignment, since the test requires one in the first run of every case.
struct AssignmentCase
{
    const char* name;
    std::vector<const char16_t*> lines;
    std::vector<ErrorKind> kinds;
    const char16_t* startTime;
    const char16_t* doneTime; // empty: not done
    // Looked for in the first run only, whereas the practice and sheet counts below are sums over
    // all runs.
    qsizetype assignmentWrong;
    qsizetype practiceWrong;
    qsizetype sheetWrong;
    qsizetype unparsed;
};

class AssignmentRecords : public testing::TestWithParam<AssignmentCase>
{
};

// Besides the counts, this checks that a wrong answer is booked in exactly one place: the
// assignment, the practice or the ordinary sheets.
TEST_P(AssignmentRecords, KeepTheirWrongAnswersApart)
{
    const AssignmentCase& c = GetParam();
    QString text = u"\r\nЗапуск программы  5 декабря 2003 г. в 16:02:11\r\n\r\n"_s;
    for (const char16_t* line : c.lines)
        text += QString::fromUtf16(line) + u"\r\n"_s;
    qsizetype visited = 0;
    // One visitor serves for both the sheet and the practice rows, so visited is their sum. In
    // DoneOnTwoSheets three wrong answers are read but only the last, after the done record, is
    // visited.
    const auto visit = [&visited](qsizetype, const WrongAnswerReading&) { ++visited; };
    const ReportRuns read = readReportRuns(text, visit, visit);
    ASSERT_FALSE(read.runs.empty());
    const ReportRun& run = read.runs[0];
    // This has to stop the test, because the lines after it look into the optional without asking
    // again.
    ASSERT_TRUE(run.assignment.has_value());
    EXPECT_EQ(run.assignment->kinds, c.kinds);
    EXPECT_EQ(run.assignment->startTime.text(), QString::fromUtf16(c.startTime));
    EXPECT_EQ(run.assignment->doneTime.text(), QString::fromUtf16(c.doneTime));
    // A case does not state separately whether the assignment was done; an expected done time that
    // is not empty says so.
    EXPECT_EQ(run.assignment->done, !QStringView(c.doneTime).isEmpty());
    EXPECT_EQ(run.assignment->wrongAnswers, c.assignmentWrong);
    qsizetype practiceWrong = 0;
    qsizetype sheetWrong = 0;
    for (const ReportRun& each : read.runs) {
        practiceWrong += each.practice ? each.practice->wrongAnswers : 0;
        sheetWrong += wrongAnswerTotal(each);
    }
    EXPECT_EQ(practiceWrong, c.practiceWrong);
    EXPECT_EQ(sheetWrong, c.sheetWrong);
    EXPECT_EQ(visited, c.practiceWrong + c.sheetWrong) << "the assignment's are visited by neither";
    EXPECT_EQ(read.unparsedLines, c.unparsed);
}

// A done record closes the assignment, and what follows goes to the sheets or to a practice begun
// later. In DoneWithoutARecord the second done line finds nothing open: it counts as unread, the
// done time stays 16:05:00 and the next wrong answer is the sheet's. An exit ends an unfinished
// assignment without a done time. An unknown kind costs one unread line and leaves kinds empty,
// yet the answers after it still belong to the assignment.
INSTANTIATE_TEST_SUITE_P(
    ReportRuns, AssignmentRecords,
    testing::Values(
        AssignmentCase{"DoneOnTwoSheets",
                       {u"Задание учителя: ошибка при переносе, перепутано действие в 16:02:12",
                        kPracticeWrong, kPracticeWrong, u"Задание учителя выполнено в 16:09:00",
                        kPracticeWrong},
                       {ErrorKind::CarryError, ErrorKind::MixedOperation},
                       u"16:02:12",
                       u"16:09:00",
                       2,
                       0,
                       1,
                       0},
        AssignmentCase{"KindsSplitAtTheCommaAsTheWindowShowsThem",
                       {u"Задание учителя: ошибка при переносе", u"перепутано действие в 16:02:12",
                        kPracticeWrong},
                       {ErrorKind::CarryError, ErrorKind::MixedOperation},
                       u"16:02:12",
                       u"",
                       1,
                       0,
                       0,
                       0},
        AssignmentCase{"UnfinishedUntilTheExit",
                       {u"Задание учителя: ошибка при переносе в 16:02:12", kPracticeWrong,
                        u"Примеры решены не все", u"Выход из программы в 16:10:00",
                        u"--------------------------------------------------", kPracticeWrong},
                       {ErrorKind::CarryError},
                       u"16:02:12",
                       u"",
                       1,
                       0,
                       1,
                       0},
        AssignmentCase{"APracticeRecordAfterItIsThePracticesOwn",
                       {u"Задание учителя: ошибка при переносе в 16:02:12",
                        u"Задание учителя выполнено в 16:05:00",
                        u"Работа над ошибками: перепутано действие в 16:06:00", kPracticeWrong},
                       {ErrorKind::CarryError},
                       u"16:02:12",
                       u"16:05:00",
                       0,
                       1,
                       0,
                       0},
        AssignmentCase{"DoneWithoutARecord",
                       {u"Задание учителя: ошибка при переносе в 16:02:12",
                        u"Задание учителя выполнено в 16:05:00",
                        u"Задание учителя выполнено в 16:06:00", kPracticeWrong},
                       {ErrorKind::CarryError},
                       u"16:02:12",
                       u"16:05:00",
                       0,
                       0,
                       1,
                       1},
        AssignmentCase{"AnUnknownKind",
                       {u"Задание учителя: что-то своё в 16:02:12", kPracticeWrong},
                       {},
                       u"16:02:12",
                       u"",
                       1,
                       0,
                       0,
                       1}),
    test::byName);

struct BadLine
{
    const char* name;
    const char16_t* line;
};

class UnreadableLine : public testing::TestWithParam<BadLine>
{
};

// The bad line stands between a good start and a good exit. It must raise the count by exactly
// one, add no wrong answer and not break the run, so the exit after it is still found. The empty
// lines and the closing dashes must not be counted either, nor open a second run.
TEST_P(UnreadableLine, IsCountedAndSkipped)
{
    const QString text = u"\r\nЗапуск программы  5 декабря 2003 г. в 16:02:11\r\n"_s +
                         QString::fromUtf16(GetParam().line) +
                         u"\r\nВыход из программы в 16:31:50\r\n"_s + kDashes + u"\r\n"_s;
    const ReportRuns read = readReportRuns(text);
    EXPECT_EQ(read.unparsedLines, 1);
    ASSERT_EQ(read.runs.size(), 1u);
    EXPECT_EQ(read.runs[0].exitTime.text(), u"16:31:50"_s);
    EXPECT_EQ(read.runs[0].wrongAnswers, (SheetCounts{}));
}

// A wrong answer is refused as a whole if one part fails, even when the rest is readable. In
// SignElsewhere the plus is at index 13 instead of 11; in TypographicMinus the place is right, but
// U+2212 is not the hyphen the report uses. ShortDashes has fewer than the 50 dashes of a closing
// line, and the last two are records whose time is missing or cut.
INSTANTIATE_TEST_SUITE_P(
    ReportRuns, UnreadableLine,
    testing::Values(BadLine{"Words", u"что-то совсем другое"},
                    BadLine{"OperandNotANumber", u"12x.456    + 78.9     200.356        202.356"},
                    BadLine{"RightResultMissing", u"123.456    + 78.9     200.356"},
                    BadLine{"RightResultNotANumber",
                            u"123.456    + 78.9     200.356        двести"},
                    BadLine{"SignElsewhere", u"123.456      + 78.9   200.356        202.356"},
                    BadLine{"NoSheetsSign", u"123.456    / 78.9     200.356        202.356"},
                    BadLine{"TypographicMinus", u"52.3       \u2212 7.8      54.5           44.5"},
                    BadLine{"ShortDashes", u"-------------------------"},
                    BadLine{"StartWithoutTime", u"Запуск программы  5 декабря 2003 г."},
                    BadLine{"ExitWithBrokenTime", u"Выход из программы в 16:3"}));

// A start record's date and times as an edited report may hold them: the
// run shows them as they were written, and its day and times are what they
// name, if anything.
struct WrittenStart
{
    const char* name;
    const char16_t* date;
    const char16_t* time;
    // A null date when the written text names no day of the calendar; the text itself must be
    // shown even then.
    QDate day;
    QTime startTime;
};

class StartAsWritten : public testing::TestWithParam<WrittenStart>
{
};

// Checks that the text and the value read from it are kept apart: the run is recognised by the
// form of its record, even if the date or the time in it means nothing.
TEST_P(StartAsWritten, IsShownAsWrittenAndReadForItsDay)
{
    const WrittenStart& c = GetParam();
    const QString date = QString::fromUtf16(c.date);
    const QString time = QString::fromUtf16(c.time);
    // One blank is already part of the opening words, so the date with a leading blank gives the
    // two blanks the program writes before a one-digit day. The run's date text is expected
    // without that blank.
    const QString start = u"Запуск программы "_s + date + u" в "_s + time + u"\r\n"_s;
    // The second start of the day shares what the first read.
    const ReportRuns read = readReportRuns(start + u"Выход из программы в "_s + time + u"\r\n"_s +
                                           kDashes + u"\r\n"_s + start);
    ASSERT_EQ(read.runs.size(), 2u);
    // Both starts hold the same texts and must give equal results, including the null values for a
    // day or time that does not exist.
    for (const ReportRun& run : read.runs) {
        EXPECT_EQ(run.date.text(), date.trimmed());
        EXPECT_EQ(run.date.day(), c.day);
        EXPECT_EQ(run.startTime.text(), time);
        EXPECT_EQ(run.startTime.time(), c.startTime);
    }
    EXPECT_EQ(read.runs[0].exitTime.text(), time);
    EXPECT_TRUE(read.runs[1].exitTime.isNull());
}

// The written text survives even where its value does not: 31 February gives a null day and
// 24:60:99 a null time, while both are still shown. A leading zero or a wider blank changes the
// text but not the day, 5 December 2003. An empty date still leaves a start record, as the time
// after it can be read.
INSTANTIATE_TEST_SUITE_P(
    ReportRuns, StartAsWritten,
    testing::Values(
        WrittenStart{"AsTheProgramWritesIt", u" 5 декабря 2003 г.", u"16:02:11", QDate(2003, 12, 5),
                     QTime(16, 2, 11)},
        WrittenStart{"DayWithALeadingZero", u"05 декабря 2003 г.", u"00:00:00", QDate(2003, 12, 5),
                     QTime(0, 0)},
        WrittenStart{"WiderBlanks", u"5  декабря 2003 г.", u"23:59:59", QDate(2003, 12, 5),
                     QTime(23, 59, 59)},
        WrittenStart{"NoSuchDay", u"31 февраля 2003 г.", u"10:00:00", QDate(), QTime(10, 0)},
        WrittenStart{"Words", u"вчера", u"09:30:00", QDate(), QTime(9, 30)},
        WrittenStart{"Empty", u"", u"09:30:00", QDate(), QTime(9, 30)},
        WrittenStart{"NoSuchTime", u"5 декабря 2003 г.", u"24:60:99", QDate(2003, 12, 5), QTime()}),
    test::byName);

TEST(ReportRunsText, AnyTextIsReadWithoutFailing)
{
    EXPECT_TRUE(readReportRuns(u"").runs.empty());
    EXPECT_TRUE(readReportRuns(u"\r\n\n\r\n").runs.empty());
    // Split at the line feeds this gives six pieces, and each must count as unread: lone signs, a
    // sign behind blanks without operands, a point with a colon, and the piece made only of
    // carriage returns. That last one is not taken for an empty line, since a line end accounts
    // for just one carriage return.
    const ReportRuns odd = readReportRuns(u"+\n:\n            +\n\r\r\n-\n.:");
    EXPECT_EQ(odd.unparsedLines, 6);
}

} // namespace
} // namespace cifernok
