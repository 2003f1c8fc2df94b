// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/report_format.h"

#include "records/report_runs.h"
#include "records_fixture.h"

#include "support/case_names.h"
#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {

// Writes records through ReportLog into a report of their own and checks them from two sides: the
// kind the reader gives each line of the file, and the runs that readReportRuns builds from the
// text the report window gets. Each row of the table pairs a writing call with both expectations,
// so the single parameterized test holds writer and reader to the same wording. The expected times
// all come from one moment, 16:02:11 on 5 December 2003. PrintTo stands outside the unnamed
// namespace because GoogleTest finds it by argument-dependent lookup, which would pass over it in
// there.
void PrintTo(RecordLine line, std::ostream* out)
{
    *out << "RecordLine(" << static_cast<int>(line) << ')';
}

namespace {

using test::PrintTo;

// Each record as the log writes it into a report of its own, and what the
// runs' reader must make of that report.
struct WrittenRecordCase
{
    const char* name;
    // Holds either a member function of the log or a lambda, since std::function can call both
    // with the log as first argument. The test asserts the result, so a row that writes twice has
    // to return the first failure instead of dropping it.
    std::function<WriteResult(const ReportLog&)> write;
    // The kinds of the lines written, empty lines left out; Other for a
    // wrong answer, which has no fixed words.
    std::vector<RecordLine> lines;
    // Looks only at what this record should change in the runs; the count of unparsed lines is
    // checked by the test for every row.
    std::function<void(const ReportRuns&)> expectRead;
};

// Two kinds, because a comma then stands between them: the file keeps the record on one line, but
// the window's text splits it there, and the reader must put both kinds back into one record.
const ErrorKind kTwoKinds[] = {ErrorKind::MixedOperation, ErrorKind::QuotientZero};

// The one run of unknown date a record outside any start makes.
const ReportRun& onlyRun(const ReportRuns& read)
{
    // Static because a reference to it is returned. With no run read, the caller's expectations
    // then fail on an empty run, where front() of an empty vector would be undefined.
    static const ReportRun none;
    // EXPECT, since the ASSERT macros return without a value and so cannot stand in a function
    // that returns one.
    EXPECT_EQ(read.runs.size(), 1U);
    return read.runs.empty() ? none : read.runs.front();
}

void expectFastStage(const ReportRuns& read, Stage stage)
{
    // The whole vector is compared, so a stage noted twice, or a second stage beside the right
    // one, fails too.
    EXPECT_EQ(onlyRun(read).fastStages, std::vector<Stage>{stage});
}

void expectNotice(const ReportRuns& read, const QString& line)
{
    // Fatal, because the next line indexes the first notice.
    ASSERT_EQ(read.notices.size(), 1U);
    EXPECT_EQ(read.notices[0].line, line);
    EXPECT_TRUE(read.runs.empty());
}

// Lines holds one entry for each line with text. A program start writes an empty line, the start
// line and another empty line, so one kind is listed. The notes for addition and subtraction open
// with other words than those for multiplication and division, yet all four must give the same
// three kinds.
const WrittenRecordCase kWrittenRecords[] = {
    {"program start",
     &ReportLog::appendProgramStart,
     {RecordLine::ProgramStart},
     [](const ReportRuns& read) {
         const ReportRun& run = onlyRun(read);
         EXPECT_TRUE(run.started);
         EXPECT_EQ(run.date.text(), u"5 декабря 2003 г."_s);
         EXPECT_EQ(run.startTime.text(), u"16:02:11"_s);
     }},
    {"wrong answer",
     [](const ReportLog& log) {
         return log.appendWrongAnswer({u" 12.5", Operation::Multiplication, u"0.4", u"50", u"5"});
     },
     {RecordLine::Other},
     [](const ReportRuns& read) {
         // 12.5 times 0.4 is 5 and 50 was answered, so one wrong answer is counted, in the third
         // place, that of multiplication.
         EXPECT_EQ(onlyRun(read).wrongAnswers, (SheetCounts{0, 0, 1, 0}));
     }},
    {"addition note",
     [](const ReportLog& log) { return log.appendFastStageNote(Stage::Addition); },
     {RecordLine::FastNoteOpening, RecordLine::FastNoteStage, RecordLine::FastNoteEnd},
     [](const ReportRuns& read) { expectFastStage(read, Stage::Addition); }},
    {"subtraction note",
     [](const ReportLog& log) { return log.appendFastStageNote(Stage::Subtraction); },
     {RecordLine::FastNoteOpening, RecordLine::FastNoteStage, RecordLine::FastNoteEnd},
     [](const ReportRuns& read) { expectFastStage(read, Stage::Subtraction); }},
    {"multiplication note",
     [](const ReportLog& log) { return log.appendFastStageNote(Stage::Multiplication); },
     {RecordLine::FastNoteOpening, RecordLine::FastNoteStage, RecordLine::FastNoteEnd},
     [](const ReportRuns& read) { expectFastStage(read, Stage::Multiplication); }},
    {"division note",
     [](const ReportLog& log) { return log.appendFastStageNote(Stage::Division); },
     {RecordLine::FastNoteOpening, RecordLine::FastNoteStage, RecordLine::FastNoteEnd},
     [](const ReportRuns& read) { expectFastStage(read, Stage::Division); }},
    {"completion",
     &ReportLog::appendCompletion,
     {RecordLine::Completion},
     [](const ReportRuns& read) { EXPECT_EQ(onlyRun(read).reached, Stage::AllSolved); }},
    {"practice start",
     [](const ReportLog& log) { return log.appendPracticeStart(kTwoKinds); },
     {RecordLine::PracticeStart},
     [](const ReportRuns& read) {
         const auto& practice = onlyRun(read).practice;
         ASSERT_TRUE(practice.has_value());
         EXPECT_EQ(practice->kinds,
                   std::vector<ErrorKind>(std::begin(kTwoKinds), std::end(kTwoKinds)));
         EXPECT_EQ(practice->startTime.text(), u"16:02:11"_s);
         EXPECT_FALSE(practice->solved);
     }},
    // A solution is read as one only after the sheet it solves.
    {"practice solved",
     [](const ReportLog& log) {
         const WriteResult started = log.appendPracticeStart(kTwoKinds);
         // The second record is written only if the first was, and a failed first write is what
         // the test gets to see.
         return started ? log.appendPracticeSolved() : started;
     },
     {RecordLine::PracticeStart, RecordLine::PracticeSolved},
     [](const ReportRuns& read) {
         const auto& practice = onlyRun(read).practice;
         ASSERT_TRUE(practice.has_value());
         EXPECT_TRUE(practice->solved);
     }},
    {"assignment done",
     [](const ReportLog& log) {
         const WriteResult started = log.appendAssignmentStart(kTwoKinds);
         return started ? log.appendAssignmentDone() : started;
     },
     {RecordLine::AssignmentStart, RecordLine::AssignmentDone},
     [](const ReportRuns& read) {
         const auto& assignment = onlyRun(read).assignment;
         ASSERT_TRUE(assignment.has_value());
         EXPECT_EQ(assignment->kinds,
                   std::vector<ErrorKind>(std::begin(kTwoKinds), std::end(kTwoKinds)));
         EXPECT_EQ(assignment->startTime.text(), u"16:02:11"_s);
         EXPECT_TRUE(assignment->done);
         // Both records list kinds in the same way, so this makes sure that an assignment is not
         // taken for practice as well.
         EXPECT_FALSE(onlyRun(read).practice.has_value());
     }},
    {"exit all solved",
     [](const ReportLog& log) { return log.appendProgramExit(true); },
     {RecordLine::ProgramExit, RecordLine::RunEnd},
     [](const ReportRuns& read) { EXPECT_EQ(onlyRun(read).exitTime.text(), u"16:02:11"_s); }},
    {"exit not all solved",
     [](const ReportLog& log) { return log.appendProgramExit(false); },
     {RecordLine::NotAllSolved, RecordLine::ProgramExit, RecordLine::RunEnd},
     [](const ReportRuns& read) {
         const ReportRun& run = onlyRun(read);
         EXPECT_EQ(run.exitTime.text(), u"16:02:11"_s);
         EXPECT_NE(run.reached, Stage::AllSolved);
     }},
    {"calculator detected",
     &ReportLog::appendCalculatorDetected,
     {RecordLine::CalculatorDetected, RecordLine::CalculatorInUse},
     [](const ReportRuns& read) { EXPECT_TRUE(onlyRun(read).calculator); }},
    // Told only by the line before it.
    {"calculator closed",
     &ReportLog::appendCalculatorClosed,
     {RecordLine::CalculatorClosed},
     [](const ReportRuns& read) { EXPECT_TRUE(read.runs.empty()); }},
    {"password set anew",
     &ReportLog::appendPasswordSetAnew,
     {RecordLine::PasswordSetAnew},
     [](const ReportRuns& read) {
         expectNotice(read, u"Пароль доступа задан заново в 16:02:11"_s);
     }},
    {"clear password replaced",
     &ReportLog::appendClearPasswordReplaced,
     {RecordLine::ClearPasswordReplaced},
     [](const ReportRuns& read) {
         expectNotice(read, u"Открытый пароль доступа заменён защищённым в 16:02:11"_s);
     }},
    {"report cleared",
     [](const ReportLog& log) {
         return log.clearReport({u"Пароль доступа задан заново в 16:00:00"_s});
     },
     {RecordLine::ReportCleared, RecordLine::PasswordSetAnew},
     [](const ReportRuns& read) {
         const ReportRun& run = onlyRun(read);
         EXPECT_TRUE(run.started);
         EXPECT_EQ(run.date.text(), u"5 декабря 2003 г."_s);
         EXPECT_EQ(run.startTime.text(), u"16:02:11"_s);
         ASSERT_EQ(read.notices.size(), 1U);
         // The clearing itself counts as run 0 and the notice follows it, so the next run would
         // have index 1, although no such run is in the report yet.
         EXPECT_EQ(read.notices[0].nextRun, 1);
     }},
};

class WrittenRecord : public RecordsTest, public testing::WithParamInterface<WrittenRecordCase>
{
protected:
    // The kinds of the report file's lines, as the reader takes each.
    std::vector<RecordLine> lineKinds() const
    {
        std::vector<RecordLine> kinds;
        // Decodes the file's bytes directly instead of calling readReportItems, which splits lines
        // at commas and would turn one record line into several.
        const QString text = fromWindows1251(fileBytes(reportPath()));
        forEachReportLine(text, [&kinds](QStringView line, qsizetype) {
            if (!line.isEmpty())
                kinds.push_back(readRecordLine(line).kind);
        });
        return kinds;
    }
};

TEST_P(WrittenRecord, IsReadBackAsItsKind)
{
    ASSERT_TRUE(GetParam().write(log()));
    EXPECT_EQ(lineKinds(), GetParam().lines);
    // As the summary reads it: the report window's lines, split at commas.
    const ReportRuns read = readReportRuns(log().readReportItems().text);
    // Zero even for the wrong answer: its line has the kind Other when taken alone, but reading
    // the runs must still recognise it.
    EXPECT_EQ(read.unparsedLines, 0);
    GetParam().expectRead(read);
}

INSTANTIATE_TEST_SUITE_P(ReportFormat, WrittenRecord, testing::ValuesIn(kWrittenRecords),
                         test::byName);

} // namespace
} // namespace cifernok
