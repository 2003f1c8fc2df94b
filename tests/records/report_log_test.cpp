// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/report_log.h"

#include "records_fixture.h"
#include "support/file_kinds.h"

#include "platform/file_attributes.h"

#include "support/case_names.h"
#include <QDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Compares the bytes ReportLog puts into the report with the exact lines expected, and then what
// it reads back: the window's text, the notices a clearing keeps, and whether the report holds
// records at all. The fixture supplies the log, the report's path and a clock that tests may move,
// since the times in the records come from it. Tables of cases cover the wording, the columns of
// wrong answers, the clearing and damaged content. The other tests cover reports that are missing,
// refused, too large or no regular file. These fifty dashes are the last line of an exit record.
const QString kDashes = QString(50, u'-');

class ReportLogTest : public RecordsTest
{
protected:
    // The raw bytes, without decoding or splitting into fields, so a wrong line end or a missing
    // empty line shows as a difference.
    QByteArray report() const { return fileBytes(reportPath()); }
};

struct RecordCase
{
    const char* name;
    std::function<WriteResult(const ReportLog&)> write;
    // Unlike the window's fields, these are the lines as written, with the empty ones around a
    // record included.
    QStringList lines;
};

class ReportRecord : public ReportLogTest, public testing::WithParamInterface<RecordCase>
{
};

TEST_P(ReportRecord, WritesExactlyItsLines)
{
    ASSERT_TRUE(GetParam().write(log()));
    // The whole file is compared, so a record must neither leave anything out nor add a line
    // before or after its own.
    EXPECT_EQ(report(), linesBytes(GetParam().lines));
}

// Starts, notes, password notices and the calculator's detection stand between empty lines;
// completion, practice, assignment and the calculator's closing take a single line. An exit ends
// with the dashes and no empty line after them, and if not all is solved it has one more sentence
// and empty line in front.
INSTANTIATE_TEST_SUITE_P(
    ReportLog, ReportRecord,
    testing::Values(
        RecordCase{"ProgramStart",
                   &ReportLog::appendProgramStart,
                   {QString(), u"Запуск программы  5 декабря 2003 г. в 16:02:11"_s, QString()}},
        RecordCase{"Completion",
                   &ReportLog::appendCompletion,
                   {u"Все примеры решены правильно в 16:02:11"_s}},
        RecordCase{"ExitAllSolved",
                   [](const ReportLog& log) { return log.appendProgramExit(true); },
                   {QString(), u"Выход из программы в 16:02:11"_s, QString(), kDashes}},
        RecordCase{"ExitNotAllSolved",
                   [](const ReportLog& log) { return log.appendProgramExit(false); },
                   {QString(), u"Примеры решены не все"_s, QString(),
                    u"Выход из программы в 16:02:11"_s, QString(), kDashes}},
        RecordCase{"CalculatorDetected",
                   &ReportLog::appendCalculatorDetected,
                   {QString(), u"Обнаружена попытка обмана !!! в 16:02:11"_s,
                    u"При решении примеров используется калькулятор"_s, QString()}},
        RecordCase{"PracticeStartOneKind",
                   [](const ReportLog& log) {
                       const ErrorKind kinds[] = {ErrorKind::MisalignedColumns};
                       return log.appendPracticeStart(kinds);
                   },
                   {u"Работа над ошибками: разряды не выровнены по запятой в 16:02:11"_s}},
        RecordCase{
            "PracticeStartTwoKinds",
            [](const ReportLog& log) {
                // Several kinds are joined by a comma and a blank, and the time follows the last
                // one only.
                const ErrorKind kinds[] = {ErrorKind::MixedOperation, ErrorKind::QuotientZero};
                return log.appendPracticeStart(kinds);
            },
            {u"Работа над ошибками: перепутано действие, ноль в частном пропущен или "
             u"лишний в 16:02:11"_s}},
        RecordCase{"PracticeSolved",
                   &ReportLog::appendPracticeSolved,
                   {u"Работа над ошибками выполнена в 16:02:11"_s}},
        RecordCase{"AssignmentStart",
                   [](const ReportLog& log) {
                       // The kinds are written in the order given: the carry comes first here,
                       // while the practice read back further down names the mixed operation
                       // first.
                       const ErrorKind kinds[] = {ErrorKind::CarryError, ErrorKind::MixedOperation};
                       return log.appendAssignmentStart(kinds);
                   },
                   {u"Задание учителя: ошибка при переносе, перепутано действие в 16:02:11"_s}},
        RecordCase{"AssignmentDone",
                   &ReportLog::appendAssignmentDone,
                   {u"Задание учителя выполнено в 16:02:11"_s}},
        RecordCase{"CalculatorClosed",
                   &ReportLog::appendCalculatorClosed,
                   {u"Калькулятор закрыт в 16:02:11"_s}},
        RecordCase{"PasswordSetAnew",
                   &ReportLog::appendPasswordSetAnew,
                   {QString(), u"Пароль доступа задан заново в 16:02:11"_s, QString()}},
        RecordCase{
            "ClearPasswordReplaced",
            &ReportLog::appendClearPasswordReplaced,
            {QString(), u"Открытый пароль доступа заменён защищённым в 16:02:11"_s, QString()}},
        RecordCase{"AdditionNote",
                   [](const ReportLog& log) { return log.appendFastStageNote(Stage::Addition); },
                   {QString(), u"Одно из двух: или решал вундеркинд,"_s,
                    u"или при решении примеров на сложение"_s, u"использовался калькулятор"_s,
                    QString()}},
        RecordCase{"SubtractionNote",
                   [](const ReportLog& log) { return log.appendFastStageNote(Stage::Subtraction); },
                   {QString(), u"Одно из двух: или решал вундеркинд,"_s,
                    u"или при решении примеров на вычитание"_s, u"использовался калькулятор"_s,
                    QString()}},
        RecordCase{
            "MultiplicationNote",
            [](const ReportLog& log) { return log.appendFastStageNote(Stage::Multiplication); },
            {QString(), u"Обнаружена попытка обмана !!!"_s, u"При решении примеров на умножение"_s,
             u"использовался калькулятор"_s, QString()}},
        RecordCase{"DivisionNote",
                   [](const ReportLog& log) { return log.appendFastStageNote(Stage::Division); },
                   {QString(), u"Обнаружена попытка обмана !!!"_s,
                    u"При решении примеров на деление"_s, u"использовался калькулятор"_s,
                    QString()}}),
    test::byName);

TEST_F(ReportLogTest, StartRecordCarriesTheDayAndTimeOfTheMoment)
{
    // A day of two digits follows the same two blanks as the 5 in the other cases, so the blanks
    // do not pad the day. Hours, minutes and seconds are filled up to two digits.
    m_clock.setNow(QDateTime(QDate(2004, 2, 23), QTime(7, 5, 9)));
    ASSERT_TRUE(log().appendProgramStart());
    EXPECT_EQ(report(), linesBytes({QString(), u"Запуск программы  23 февраля 2004 г. в 07:05:09"_s,
                                    QString()}));
}

struct WrongAnswerCase
{
    const char* name;
    // In the order of the line: first number, operation, second number, the answer given and the
    // right result. The numbers carry their own leading blank, the answer has none.
    WrongAnswerTexts texts;
    QByteArray line; // as the file holds it, without CR LF
};

class WrongAnswerLine : public ReportLogTest, public testing::WithParamInterface<WrongAnswerCase>
{
};

TEST_P(WrongAnswerLine, PutsEachTextInItsColumn)
{
    const WrongAnswerCase& c = GetParam();
    ASSERT_TRUE(log().appendWrongAnswer(c.texts));
    // The line end is added here, so the expected lines below can be compared with their columns
    // by eye.
    EXPECT_EQ(report(), c.line + "\r\n");
}

// Columns are counted from 1. The first text has twelve before the sign in 13, and the second
// begins in 14. A first text of 15 characters moves the sign to 16 and the second text to 17, but
// the answer is back in 24. An answer of 17 characters fills 24 to 40, so the result follows
// directly in 41. Characters the file cannot take, and control characters, each become one
// question mark, which keeps the columns and the single line.
INSTANTIATE_TEST_SUITE_P(
    ReportLog, WrongAnswerLine,
    testing::Values(
        // 45 characters: the sign in column 13, the answer in 24, the result's
        // blank in 38.
        WrongAnswerCase{"Addition",
                        {u" 123.456", Operation::Addition, u" 78.9", u"200.356", u" 202.356"},
                        " 123.456    + 78.9     200.356        202.356"},
        WrongAnswerCase{
            "NoAnswer",
            {u" 5.5", Operation::Addition, u" 12.75", u"ответ не дан", u" 18.25"},
            " 5.5        + 12.75    \xEE\xF2\xE2\xE5\xF2 \xED\xE5 \xE4\xE0\xED   18.25"},
        WrongAnswerCase{
            "TwelveCharacterDividend",
            {u" 123456.7891", Operation::Division, u" .5", u"246913.578", u" 246913.5782"},
            " 123456.7891: .5       246913.578     246913.5782"},
        WrongAnswerCase{"ThirteenCharacterAnswer",
                        {u" 399.999", Operation::Multiplication, u" 399.999", u"1599992000010",
                         u" 159999.200001"},
                        " 399.999    * 399.999  1599992000010  159999.200001"},
        // Past a column the next text follows directly; later columns hold
        // where the line has room for them.
        WrongAnswerCase{"FirstPastTheSign",
                        {u" 12345678901234", Operation::Subtraction, u" 1", u"2", u" 3"},
                        " 12345678901234- 1     2              3"},
        WrongAnswerCase{"AnswerPastTheResult",
                        {u" 1", Operation::Subtraction, u" 2", u"12345678901234567", u" 3"},
                        " 1          - 2        12345678901234567 3"},
        // The file has a byte for each character, so a character of two UTF-16
        // units takes one column.
        WrongAnswerCase{"CharacterOutsideTheCodePage",
                        {u" 1", Operation::Addition, u" 2", u"3\U0001F600", u" 4"},
                        " 1          + 2        3?             4"},
        // A typed answer cannot start a line of its own in the report.
        WrongAnswerCase{
            "ControlCharacters",
            {u" 1\t", Operation::Addition, u" 2", u"3\r\nВыход\n\x1a\x7f\u0085", u" 4\r\n"},
            " 1?         + 2        3??\xC2\xFB\xF5\xEE\xE4????   4??"}),
    test::byName);

TEST_F(ReportLogTest, ExampleReportIsWrittenAndReadBack)
{
    const ReportLog report = log();
    // Leaves one empty line, and the start record brings another before its text, hence the two
    // empty lines at the top of the expected file.
    ASSERT_TRUE(report.resetReport());
    setTime(QTime(16, 2, 11));
    ASSERT_TRUE(report.appendProgramStart());
    ASSERT_TRUE(report.appendWrongAnswer(
        {u" 123.456", Operation::Addition, u" 78.9", u"200.356", u" 202.356"}));
    ASSERT_TRUE(report.appendWrongAnswer(
        {u" 5.5", Operation::Addition, u" 12.75", u"ответ не дан", u" 18.25"}));
    setTime(QTime(16, 10, 5));
    ASSERT_TRUE(report.appendCalculatorDetected());
    setTime(QTime(16, 12, 40));
    ASSERT_TRUE(report.appendCalculatorClosed());
    ASSERT_TRUE(report.appendWrongAnswer(
        {u" 123456.7891", Operation::Division, u" .5", u"246913.578", u" 246913.5782"}));
    setTime(QTime(16, 31, 40));
    ASSERT_TRUE(report.appendCompletion());
    setTime(QTime(16, 31, 50));
    ASSERT_TRUE(report.appendProgramExit(true));

    const QStringList file = {
        QString(),
        QString(),
        u"Запуск программы  5 декабря 2003 г. в 16:02:11"_s,
        QString(),
        u" 123.456    + 78.9     200.356        202.356"_s,
        u" 5.5        + 12.75    ответ не дан   18.25"_s,
        QString(),
        u"Обнаружена попытка обмана !!! в 16:10:05"_s,
        u"При решении примеров используется калькулятор"_s,
        QString(),
        u"Калькулятор закрыт в 16:12:40"_s,
        u" 123456.7891: .5       246913.578     246913.5782"_s,
        u"Все примеры решены правильно в 16:31:40"_s,
        QString(),
        u"Выход из программы в 16:31:50"_s,
        QString(),
        kDashes,
    };
    EXPECT_EQ(fileBytes(reportPath()), linesBytes(file));

    QStringList shown = file;
    // Counted from 1, these are the three wrong answers. Each begins with a blank, which reading
    // drops as it does before any unquoted field. No line here has a comma, so nothing else
    // differs from the file.
    for (int line : {5, 6, 12})
        shown[line - 1].remove(0, 1);
    EXPECT_EQ(report.readReportItems().text, shown.join(u"\n"_s) + u"\n"_s);
}

TEST_F(ReportLogTest, NoteLineEndingInACommaReadsBackAsTwoLines)
{
    const ReportLog report = log();
    ASSERT_TRUE(report.appendFastStageNote(Stage::Addition));
    // Five lines are written and six are shown: the comma ends a field, and the line end right
    // behind it ends another, empty one.
    EXPECT_EQ(report.readReportItems().text, u"\n"
                                             u"Одно из двух: или решал вундеркинд\n"
                                             u"\n"
                                             u"или при решении примеров на сложение\n"
                                             u"использовался калькулятор\n"
                                             u"\n"_s);
}

// The window reads a record's commas as field ends, as it does the note's:
// each kind after the first stands on a line of its own.
TEST_F(ReportLogTest, PracticeRecordsReadBackWithTheirKindsOnLinesOfTheirOwn)
{
    const ReportLog report = log();
    const ErrorKind kinds[] = {ErrorKind::MixedOperation, ErrorKind::CarryError};
    ASSERT_TRUE(report.appendPracticeStart(kinds));
    // 12.5 less 3.125 is 9.375; the answer 15.625 is the sum, which fits the first of the
    // practised kinds.
    ASSERT_TRUE(report.appendWrongAnswer(
        {u" 12.5", Operation::Subtraction, u" 3.125", u"15.625", u" 9.375"}));
    setTime(QTime(16, 9, 30));
    ASSERT_TRUE(report.appendPracticeSolved());
    EXPECT_EQ(fileBytes(reportPath()),
              linesBytes({u"Работа над ошибками: перепутано действие, ошибка при переносе в "
                          u"16:02:11"_s,
                          u" 12.5       - 3.125    15.625         9.375"_s,
                          u"Работа над ошибками выполнена в 16:09:30"_s}));
    // Three lines in the file become four in the window. The blank after the comma goes as a
    // leading blank of the new field, and so does the one before 12.5.
    EXPECT_EQ(report.readReportItems().text, u"Работа над ошибками: перепутано действие\n"
                                             u"ошибка при переносе в 16:02:11\n"
                                             u"12.5       - 3.125    15.625         9.375\n"
                                             u"Работа над ошибками выполнена в 16:09:30\n"_s);
}

TEST_F(ReportLogTest, ResetLeavesOneEmptyLineAndKeepsTheReportHidden)
{
    const ReportLog report = log();
    ASSERT_TRUE(report.appendProgramStart());
    ASSERT_TRUE(report.appendProgramExit(false));
    // Set before the reset, since a reset puts a new file in the report's place and the attribute
    // has to be carried over to it.
    ASSERT_TRUE(setHiddenAlone(reportPath()));

    ASSERT_TRUE(report.resetReport());
    EXPECT_EQ(fileBytes(reportPath()), "\r\n"_ba);
    EXPECT_EQ(report.readReportItems().text, u"\n"_s);
    // Compared as a whole, so the reset may neither lose the hidden attribute nor add another to
    // it.
    EXPECT_EQ(fileAttributes(reportPath()), FileAttribute::Hidden);
}

TEST_F(ReportLogTest, ResetCreatesAMissingReport)
{
    ASSERT_TRUE(log().resetReport());
    EXPECT_EQ(fileBytes(reportPath()), "\r\n"_ba);
}

// The parent's clearing at 16:02:11 on the fifth of December 2003: the record
// of the clearing, then the password notices of the last thirty days, each
// dated by the start after it.
const QByteArray kClearedAt = "\r\n\xCE\xF2\xF7\xB8\xF2 \xEE\xF7\xE8\xF9\xE5\xED  5 "
                              "\xE4\xE5\xEA\xE0\xE1\xF0\xFF 2003 \xE3. \xE2 16:02:11\r\n\r\n";

// A start of a run on the given day. Its time, 09:00:00, comes just after those of the notices
// below, which therefore belong to the moment before this start.
QStringList startRecord(const QString& date)
{
    return {QString(), u"Запуск программы  "_s + date + u" в 09:00:00"_s, QString()};
}
// The exit record of a run with everything solved, which has no sentence about unsolved examples.
QStringList exitRecord()
{
    return {QString(), u"Выход из программы в 09:30:00"_s, QString(), kDashes};
}
QStringList noticeRecord(const QString& notice)
{
    return {QString(), notice, QString()};
}

// Notices tell the time but no day, so their age can only be taken from a start that follows. The
// two differ in words and time, which lets a case see their order.
const QString kSetAnew = u"Пароль доступа задан заново в 08:59:59"_s;
const QString kReplaced = u"Открытый пароль доступа заменён защищённым в 08:59:58"_s;

struct ClearingCase
{
    const char* name;
    // Built by joining the records above, in the order in which a log would have appended them.
    QStringList before; // the report's lines
    QStringList kept;   // the notices the cleared report holds after its first record
};

class ReportClearing : public ReportLogTest, public testing::WithParamInterface<ClearingCase>
{
};

TEST_P(ReportClearing, BeginsWithItsRecordAndKeepsTheRecentNotices)
{
    writeBytes(reportPath(), linesBytes(GetParam().before));
    // The notices are read before the clearing and handed to it, because the clearing replaces
    // everything that was in the report.
    const KeptNotices kept = log().keptNotices();
    // Holds for the empty report too: finding no notice is not a failure to read.
    EXPECT_EQ(kept.status, ReportItems::Status::Whole);
    EXPECT_EQ(kept.lines, GetParam().kept);
    ASSERT_TRUE(log().clearReport(kept.lines));
    // The record of the clearing comes first, then each kept notice between its own empty lines,
    // in the old order.
    QByteArray expected = kClearedAt;
    for (const QString& notice : GetParam().kept)
        expected += linesBytes(noticeRecord(notice));
    EXPECT_EQ(report(), expected);
}

// The clock stands at 5 December. A start on 5 November is 30 days back and its notice stays; one
// on 4 November is 31 days back and its notice goes. In the case of mixed ages, the notice before
// 2 September is dropped while those before 20 November and 5 December stay. Where no start
// follows, or its date does not exist, as on 31 February, the age is unknown and the notice is
// kept.
INSTANTIATE_TEST_SUITE_P(
    ReportLog, ReportClearing,
    testing::Values(
        ClearingCase{"NoNotice",
                     QStringList{QString()} + startRecord(u" 5 декабря 2003 г."_s) +
                         QStringList{u" 1          + 2        4              3"_s} + exitRecord(),
                     {}},
        ClearingCase{"EmptyReport", {}, {}},
        ClearingCase{"GivenAnewToday",
                     noticeRecord(kSetAnew) + startRecord(u" 5 декабря 2003 г."_s),
                     {kSetAnew}},
        ClearingCase{"ThirtyDaysAgo",
                     noticeRecord(kReplaced) + startRecord(u" 5 ноября 2003 г."_s) + exitRecord(),
                     {kReplaced}},
        ClearingCase{"ThirtyOneDaysAgo",
                     noticeRecord(kReplaced) + startRecord(u" 4 ноября 2003 г."_s) + exitRecord() +
                         startRecord(u" 5 декабря 2003 г."_s),
                     {}},
        ClearingCase{"OlderDroppedNewerKeptInTheirOrder",
                     startRecord(u" 1 сентября 2003 г."_s) + exitRecord() + noticeRecord(kSetAnew) +
                         startRecord(u" 2 сентября 2003 г."_s) + exitRecord() +
                         noticeRecord(kReplaced) + startRecord(u" 20 ноября 2003 г."_s) +
                         exitRecord() + noticeRecord(kSetAnew) +
                         startRecord(u" 5 декабря 2003 г."_s),
                     {kReplaced, kSetAnew}},
        // Written just now, before a start whose record was lost.
        ClearingCase{"NoStartAfterIt",
                     startRecord(u" 1 сентября 2003 г."_s) + exitRecord() + noticeRecord(kSetAnew),
                     {kSetAnew}},
        ClearingCase{"StartOfNoKnownDate",
                     noticeRecord(kSetAnew) + startRecord(u" 31 февраля 2003 г."_s),
                     {kSetAnew}},
        // A notice an earlier clearing kept is as old as the start after it
        // says: a second clearing cannot wipe out what the first kept.
        ClearingCase{
            "KeptByAnEarlierClearing",
            QStringList{QString(), u"Отчёт очищен  4 декабря 2003 г. в 12:00:00"_s, QString()} +
                noticeRecord(kSetAnew) + exitRecord() + startRecord(u" 5 декабря 2003 г."_s),
            {kSetAnew}},
        ClearingCase{
            "KeptByAClearingLongAgo",
            QStringList{QString(), u"Отчёт очищен  1 октября 2003 г. в 12:00:00"_s, QString()} +
                noticeRecord(kSetAnew) + exitRecord() + startRecord(u" 2 октября 2003 г."_s),
            {}},
        // What only looks like a notice is no notice.
        ClearingCase{"NoTimeAfterTheWords",
                     noticeRecord(u"Пароль доступа задан заново в полдень"_s) +
                         startRecord(u" 5 декабря 2003 г."_s),
                     {}}),
    test::byName);

TEST_F(ReportLogTest, ClearingKeepsTheReportHidden)
{
    ASSERT_TRUE(log().appendProgramStart());
    ASSERT_TRUE(setHiddenAlone(reportPath()));
    // The notice is passed in directly, so it is written although the old report did not hold it:
    // clearReport writes what it is given and does not search the report itself.
    ASSERT_TRUE(log().clearReport({kSetAnew}));
    EXPECT_EQ(report(), kClearedAt + linesBytes(noticeRecord(kSetAnew)));
    EXPECT_EQ(fileAttributes(reportPath()), FileAttribute::Hidden);
}

// A sparse report's zeros make one line of megabytes, which is no record and
// hides none behind it.
TEST_F(ReportLogTest, ALineOfMegabytesBeforeANoticeIsPassedOver)
{
    // Eight mebibytes stand before the text. The notice record begins with an empty line, whose CR
    // LF ends the line of zeros, so the notice stands on a line of its own.
    makeSparseFile(reportPath(), qint64(8) << 20,
                   linesBytes(noticeRecord(kSetAnew) + startRecord(u" 5 декабря 2003 г."_s)));
    const KeptNotices kept = log().keptNotices();
    EXPECT_EQ(kept.status, ReportItems::Status::Whole);
    EXPECT_EQ(kept.lines, QStringList{kSetAnew});
}

TEST_F(ReportLogTest, AReportThatCannotBeReadKeepsNothingAndSaysWhy)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    // The report does hold a notice, so the empty list further down can only come from the refusal
    // to read.
    ASSERT_TRUE(log().appendPasswordSetAnew());
    ASSERT_TRUE(QFile::setPermissions(reportPath(), QFileDevice::WriteOwner));
    const KeptNotices kept = log().keptNotices();
    // The status tells a caller that notices may be there unread; the empty list alone would look
    // like a report without any, and clearing on that ground would lose them.
    EXPECT_EQ(kept.status, ReportItems::Status::Unreadable);
    EXPECT_EQ(kept.reason, QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_TRUE(kept.lines.isEmpty());
}

TEST_F(ReportLogTest, EmptyOrMissingReportReadsAsTheEmptyText)
{
    EXPECT_EQ(log().readReportItems().text, QString());
    // The first check is made with no file there, this one with a file of zero bytes.
    writeBytes(reportPath(), QByteArray());
    EXPECT_EQ(log().readReportItems().text, QString());
}

// Whatever stands in the report's place takes no record, none is written
// anywhere else, and the window learns why it has nothing to show.
class ReportKind : public RecordsTest, public testing::WithParamInterface<FileKind>
{
};

TEST_P(ReportKind, TakesNoRecordAndIsNotShown)
{
    const QString outside = m_dir.filePath(u"outside.txt"_s);
    writeBytes(outside, "\r\n"_ba);
    // Gets both paths, so that a kind which leads elsewhere can lead to the outside file.
    GetParam().make(reportPath(), outside);
    EXPECT_FALSE(log().appendProgramStart());
    EXPECT_FALSE(log().appendProgramExit(false));
    EXPECT_FALSE(log().resetReport());
    EXPECT_FALSE(log().holdsRecords());
    const ReportItems items = log().readReportItems();
    EXPECT_EQ(items.status, ReportItems::Status::NotRegular);
    EXPECT_EQ(items.text, QString());
    // A record written through the report's name into another file would show here as added bytes.
    EXPECT_EQ(fileBytes(outside), "\r\n"_ba);
}

INSTANTIATE_TEST_SUITE_P(ReportLog, ReportKind, testing::ValuesIn(notRegularFiles()), test::byName);

TEST_F(ReportLogTest, ReportLargerThanIsReadShowsItsNewestLinesFromALineStart)
{
    writeBytes(reportPath(),
               linesBytes({u"Запуск программы"_s, u"Выход из программы в 16:31:50"_s}));
    // The bound falls inside the first line.
    const ReportItems items = log().readReportItems(40);
    EXPECT_EQ(items.status, ReportItems::Status::Newest);
    // The text holds no word about the cut, unlike the lines of ReportLines; a caller learns of it
    // from the status alone.
    EXPECT_EQ(items.text, u"Выход из программы в 16:31:50\n"_s);
    // The same file under the default bound is read whole, so the status depends on the bound and
    // not on the content.
    EXPECT_EQ(log().readReportItems().status, ReportItems::Status::Whole);
}

TEST_F(ReportLogTest, HugeSparseReportIsReadOnlyToTheBound)
{
    makeSparseFile(reportPath(), qint64(2) << 30,
                   linesBytes({QString(), u"Выход из программы в 16:31:50"_s}));
    // The last 4096 bytes begin among the zeros. The CR LF at the start of the text ends that
    // line, so the zeros are dropped and the exit line alone is shown.
    const ReportItems items = log().readReportItems(4096);
    EXPECT_EQ(items.status, ReportItems::Status::Newest);
    EXPECT_EQ(items.text, u"Выход из программы в 16:31:50\n"_s);
    // The bound limits reading only; a report far larger than it still takes records.
    EXPECT_TRUE(log().appendProgramExit(true));
}

// Bytes a report damaged or written by hand may hold, and the lines the
// window shows for them.
struct ItemsCase
{
    const char* name;
    QByteArray bytes;
    // One line for each field, each ended by LF, including a last one that has no line end in the
    // file.
    QString shown;
};

// From here on this name means the test suite inside the unnamed namespace and hides the type of
// the same name, so tests that use ReportItems::Status have to stand above it.
class ReportItems : public ReportLogTest, public testing::WithParamInterface<ItemsCase>
{
};

TEST_P(ReportItems, ShowEachFieldOnItsOwnLine)
{
    writeBytes(reportPath(), GetParam().bytes);
    EXPECT_EQ(log().readReportItems().text, GetParam().shown);
}

// A quote at the start of a field protects commas, leading blanks and line ends up to the closing
// quote, and the junk behind that quote is dropped. Without a closing quote the field runs to the
// end of the file with its CR LF intact. A comma as the very last byte adds no empty field, while
// two commas in a row do have one between them.
INSTANTIATE_TEST_SUITE_P(
    ReportLog, ReportItems,
    testing::Values(ItemsCase{"NoFinalLineEnd", "one\r\ntwo", u"one\ntwo\n"_s},
                    ItemsCase{"SingleFieldNoLineEnd", "x", u"x\n"_s},
                    ItemsCase{"LoneLineFeedsAndReturns", "a\nb\rc\n\n", u"a\nb\nc\n\n"_s},
                    ItemsCase{"CommasSplitALine", "a,b,,c\r\n", u"a\nb\n\nc\n"_s},
                    ItemsCase{"CommaAtTheVeryEnd", "a,", u"a\n"_s},
                    ItemsCase{"LeadingBlanksDropped", "   a\r\n  \r\n", u"a\n\n"_s},
                    ItemsCase{"QuotedKeepsCommaAndBlanks", "\" a, b\" junk,c\r\n", u" a, b\nc\n"_s},
                    ItemsCase{"QuoteNeverClosed", "\"a\r\nb", u"a\r\nb\n"_s},
                    ItemsCase{"QuoteClosedAtTheEnd", "\"ab\"", u"ab\n"_s},
                    ItemsCase{"Cyrillic", "\xc2\xfb\xf5\xee\xe4\r\n", u"Выход\n"_s}),
    test::byName);

struct RecordsCase
{
    const char* name;
    QByteArray bytes;
    // What holdsRecords must answer: true as soon as one byte is something other than a blank or a
    // line end.
    bool holds;
};

class ReportHoldsRecords : public ReportLogTest, public testing::WithParamInterface<RecordsCase>
{
};

TEST_P(ReportHoldsRecords, WhenAnythingButBlanksStandsInIt)
{
    writeBytes(reportPath(), GetParam().bytes);
    EXPECT_EQ(log().holdsRecords(), GetParam().holds);
}

// Tabs, vertical tabs, form feeds and the no-break space A0 count as blanks, but another control
// character such as 01 counts as content. The x behind 100000 blanks shows that the search may not
// give up after a first stretch of the file.
INSTANTIATE_TEST_SUITE_P(
    ReportLog, ReportHoldsRecords,
    testing::Values(RecordsCase{"ZeroBytes", "", false}, RecordsCase{"AfterReset", "\r\n", false},
                    RecordsCase{"BlanksTabsAndNoBreakSpaces", "  \r\n\t\xa0\v\f\r\n", false},
                    RecordsCase{"ARecord", "\r\n\xc2\xfb\xf5\xee\xe4\r\n", true},
                    RecordsCase{"OneDash", "-", true},
                    RecordsCase{"AControlCharacter", "\r\n\x01\r\n", true},
                    RecordsCase{"FarBehindManyBlanks", QByteArray(100000, ' ') + "x", true},
                    RecordsCase{"OnlyManyBlanks", QByteArray(100000, ' '), false}),
    test::byName);

TEST_F(ReportLogTest, MissingOrUnreadableReportHoldsNoRecords)
{
    EXPECT_FALSE(log().holdsRecords());
    // A directory now stands under the report's name; it cannot be read as a file, and the answer
    // is the same as for a missing report.
    ASSERT_TRUE(QDir().mkpath(reportPath()));
    EXPECT_FALSE(log().holdsRecords());
}

TEST_F(ReportLogTest, DeletedReportIsCreatedAgainByTheNextRecord)
{
    const ReportLog report = log();
    ASSERT_TRUE(report.resetReport());
    ASSERT_TRUE(report.appendProgramStart());
    // The log object is kept while its file goes, so the next record has to find or create the
    // report by its path again.
    ASSERT_TRUE(QFile::remove(reportPath()));

    ASSERT_TRUE(report.appendCompletion());
    // The new file begins with the record itself, without the empty line a reset would have left.
    EXPECT_EQ(fileBytes(reportPath()), linesBytes({u"Все примеры решены правильно в 16:02:11"_s}));
}

TEST_F(ReportLogTest, ReportThatCannotBeOpenedFailsQuietly)
{
    // A directory in the report's place can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(reportPath()));
    const ReportLog report = log();
    // Each writing call must report the failure by its result, and none may throw or end the
    // program; reading gives an empty text.
    EXPECT_FALSE(report.appendProgramStart());
    EXPECT_FALSE(report.appendWrongAnswer({u" 1", Operation::Addition, u" 2", u"4", u" 3"}));
    EXPECT_FALSE(report.appendProgramExit(false));
    EXPECT_FALSE(report.resetReport());
    EXPECT_EQ(report.readReportItems().text, QString());
}

// Whether a first run over a lost progress record keeps the report.
struct HeldRecords
{
    const char* name;
    QByteArray bytes; // null: no report at all
    // The answer expected of holdsRecords for these bytes.
    bool holds;
};

class ReportContents : public ReportLogTest, public testing::WithParamInterface<HeldRecords>
{
};

TEST_P(ReportContents, HoldRecordsUnlessOnlyBlanksAndLineEnds)
{
    // A null array stands for a missing file, an empty one that is not null for a file of zero
    // bytes. An isEmpty() here would treat both alike and leave the second case untested.
    if (!GetParam().bytes.isNull())
        writeBytes(reportPath(), GetParam().bytes);
    EXPECT_EQ(log().holdsRecords(), GetParam().holds);
}

// A report just made by a reset holds no records, though it is not empty. The dashes of an exit
// are enough to count as one, even with no words around them.
INSTANTIATE_TEST_SUITE_P(
    ReportLog, ReportContents,
    testing::Values(HeldRecords{"Missing", QByteArray(), false},
                    HeldRecords{"ZeroBytes", QByteArray(""), false},
                    HeldRecords{"NewReport", "\r\n"_ba, false},
                    HeldRecords{"BlanksAndEmptyLines", "  \r\n\r\n \r\n"_ba, false},
                    HeldRecords{"OneLetter", "\r\nx\r\n"_ba, true},
                    HeldRecords{"ExitLine",
                                "--------------------------------------------------\r\n"_ba, true}),
    test::byName);

TEST_F(ReportLogTest, AReportThatCannotBeReadHoldsNoRecords)
{
    ASSERT_TRUE(QDir().mkpath(reportPath()));
    EXPECT_FALSE(log().holdsRecords());
}

TEST_F(ReportLogTest, NoNoteForAllSolved)
{
    // The stage reached when everything is solved has no examples a note could name, so the call
    // fails, and it must do so before it creates a report.
    EXPECT_FALSE(log().appendFastStageNote(Stage::AllSolved));
    EXPECT_FALSE(QFile::exists(reportPath()));
}

} // namespace
} // namespace cifernok
