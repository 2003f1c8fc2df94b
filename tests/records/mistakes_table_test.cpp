// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/mistakes_table.h"

#include "records/today_text.h"
#include "records_fixture.h"
#include "support/case_names.h"
#include "support/report_text.h"

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::windowWrongLine;

// Checks the table of mistakes made from the text of a report, and the reading of the dates that
// such a report carries. This helper builds one run of the program as the report records it, from
// the start line to the closing rule, and the tests join such runs and pass them to mistakesTable.
// The result is a header row followed by one row for each wrong answer, dated by the start line
// above it. The later tests give readTodayText single dates, and check that it reads back what
// todayText writes.
QString run(const QString& date, const QString& time, const QStringList& lines)
{
    QString text = u"\nЗапуск программы "_s + date + u" в "_s + time + u"\n\n"_s;
    for (const QString& line : lines)
        text += line + u'\n';
    return text + u"\nВыход из программы в 10:31:50\n\n"_s + QString(50, u'-') + u'\n';
}

// The tests address these columns by number: 2 is the example, 3 the answer given, 4 the right
// answer, 5 the kind of mistake and 6 the sheet.
const QStringList kHeader{u"Дата"_s,  u"Время запуска"_s, u"Пример"_s, u"Ответ"_s,
                          u"Верно"_s, u"Вид ошибки"_s,    u"Лист"_s};

// The table lists every wrong answer of the report, so those of a practice
// sheet stand in it too, where the report has them.
TEST(MistakesTable, HoldsThePracticeSheetsWrongAnswersInTheirPlace)
{
    // The first wrong answer stands between the lines that open and close the practice sheet, the
    // second after them. Only the first may carry the practice sheet's name; the second is again
    // named by its operation.
    const QString text = run(u" 5 декабря 2003 г."_s, u"10:00:00"_s,
                             {u"Работа над ошибками: перепутано действие в 10:00:00"_s,
                              windowWrongLine(u"7.5"_s, u"-"_s, u"2.5"_s, u"10"_s, u"5"_s),
                              u"Работа над ошибками выполнена в 10:04:00"_s,
                              windowWrongLine(u".4"_s, u"*"_s, u".3"_s, u"1.2"_s, u".12"_s)});
    const std::vector<QStringList> table = mistakesTable(text);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].mid(0, 4),
              (QStringList{u"2003-12-05"_s, u"10:00:00"_s, u"7,5 − 2,5"_s, u"10"_s}));
    EXPECT_EQ(table[2][2], u"0,4 × 0,3"_s);
    EXPECT_EQ(table[1][6], u"работа над ошибками"_s) << "its answers are told apart";
    EXPECT_EQ(table[2][6], u"умножение"_s);
}

TEST(MistakesTable, OneRowPerWrongAnswerInTheReportsOrder)
{
    const QString text =
        run(u" 5 декабря 2003 г."_s, u"10:00:00"_s,
            {windowWrongLine(u".4"_s, u"*"_s, u".3"_s, u"1.2"_s, u".12"_s),
             windowWrongLine(u"5.5"_s, u"+"_s, u"12.75"_s, u"ответ не дан"_s, u"18.25"_s)}) +
        run(u"31 декабря 2026 г."_s, u"09:05:07"_s,
            {windowWrongLine(u"1.5"_s, u"-"_s, u"2"_s, u"=1+2"_s, u"-.5"_s),
             windowWrongLine(u"6.12"_s, u":"_s, u"3"_s, u"2.4"_s, u"2.04"_s)});

    const std::vector<QStringList> table = mistakesTable(text);
    // The header and two runs of two wrong answers each.
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[0], kHeader);
    // The report's .4 * .3 is shown as 0,4 × 0,3, with the leading zero, the decimal comma and the
    // multiplication sign put in. The answer 1.2 has the digits of .12 with the point one place
    // off, which decides the kind of mistake.
    EXPECT_EQ(table[1], (QStringList{u"2003-12-05"_s, u"10:00:00"_s, u"0,4 × 0,3"_s, u"1,2"_s,
                                     u"0,12"_s, u"запятая не на месте"_s, u"умножение"_s}));
    EXPECT_EQ(table[2],
              (QStringList{u"2003-12-05"_s, u"10:00:00"_s, u"5,5 + 12,75"_s, u"ответ не дан"_s,
                           u"18,25"_s, u"нет ответа"_s, u"сложение"_s}));
    // What was typed is no number, so it is shown unchanged, while the right answer -.5 becomes
    // −0,5 with a true minus sign.
    EXPECT_EQ(table[3], (QStringList{u"2026-12-31"_s, u"09:05:07"_s, u"1,5 − 2"_s, u"=1+2"_s,
                                     u"−0,5"_s, u"не число"_s, u"вычитание"_s}));
    EXPECT_EQ(table[4].mid(0, 5),
              (QStringList{u"2026-12-31"_s, u"09:05:07"_s, u"6,12 : 3"_s, u"2,4"_s, u"2,04"_s}));
    // No example of the table is written in the file's notation.
    for (std::size_t i = 1; i < table.size(); ++i) {
        // Columns 2 to 4 hold the example and both answers. The rows start at 1 to pass over the
        // header.
        for (qsizetype column = 2; column < 5; ++column) {
            EXPECT_FALSE(table[i][column].contains(u'.')) << table[i][column].toStdString();
            EXPECT_FALSE(table[i][column].contains(u'*')) << table[i][column].toStdString();
        }
    }
}

// The carry's kind is named as the example's operation calls it.
TEST(MistakesTable, ALostBorrowIsNamedAsABorrow)
{
    // In 52.3 - 7.8 the ones borrow from the tens; forgetting that gives 54.5, ten more than 44.5.
    // In 123.456 + 78.9 the tenths make 4 + 9 = 13, and without the carried one the sum is
    // 201.356, one less than 202.356.
    const QString text =
        run(u" 5 декабря 2003 г."_s, u"10:00:00"_s,
            {windowWrongLine(u"52.3"_s, u"-"_s, u"7.8"_s, u"54.5"_s, u"44.5"_s),
             windowWrongLine(u"123.456"_s, u"+"_s, u"78.9"_s, u"201.356"_s, u"202.356"_s)});
    const std::vector<QStringList> table = mistakesTable(text);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].mid(2, 4),
              (QStringList{u"52,3 − 7,8"_s, u"54,5"_s, u"44,5"_s, u"ошибка при заёме"_s}));
    EXPECT_EQ(table[2].mid(2, 4), (QStringList{u"123,456 + 78,9"_s, u"201,356"_s, u"202,356"_s,
                                               u"ошибка при переносе"_s}));
}

TEST(MistakesTable, AnswersWithoutAKnownDateKeepTheirRows)
{
    // Before any start, and under a date no start record of the program
    // writes: the row is there, its date and time are not.
    const QString text = windowWrongLine(u"1.5"_s, u"+"_s, u"1"_s, u"3"_s, u"2.5"_s) + u'\n' +
                         run(u"31 февраля 2003 г."_s, u"10:00:00"_s,
                             {windowWrongLine(u"1.5"_s, u"+"_s, u"1"_s, u"3"_s, u"2.5"_s)});
    const std::vector<QStringList> table = mistakesTable(text);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].mid(0, 3), (QStringList{QString(), QString(), u"1,5 + 1"_s}));
    // Only the date is left empty here: the start line's time can still be read although 31
    // February is no day.
    EXPECT_EQ(table[2].mid(0, 3), (QStringList{QString(), u"10:00:00"_s, u"1,5 + 1"_s}));
}

TEST(MistakesTable, AReportWithoutWrongAnswersIsTheHeaderAlone)
{
    EXPECT_EQ(mistakesTable(run(u" 5 декабря 2003 г."_s, u"10:00:00"_s, {})),
              std::vector<QStringList>{kHeader});
    // A report that holds nothing but a line end still gives the header.
    EXPECT_EQ(mistakesTable(u"\r\n"_s), std::vector<QStringList>{kHeader});
}

struct DateCase
{
    const char* name;
    const char16_t* text;
    // An invalid QDate means that the text must be refused.
    QDate date;
};

class ReadTodayText : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(ReadTodayText, IsTheDateTheTextNames)
{
    EXPECT_EQ(readTodayText(QString::fromUtf16(GetParam().text)), GetParam().date);
}

// The month counts only in the genitive, as in a written date, so "декабрь" is refused, and so is
// a text without the closing "г.". A blank before a one-digit day is optional, and the zero in
// 0999 is part of a four-digit year. The signed day matters because a plain conversion to a number
// would accept +5.
INSTANTIATE_TEST_SUITE_P(
    Dates, ReadTodayText,
    ::testing::Values(DateCase{"AsWritten", u" 5 декабря 2003 г.", QDate(2003, 12, 5)},
                      DateCase{"WithoutBlanks", u"31 января 2026 г.", QDate(2026, 1, 31)},
                      DateCase{"May", u"1 мая 0999 г.", QDate(999, 5, 1)},
                      DateCase{"NoSuchDay", u"31 февраля 2003 г.", QDate()},
                      DateCase{"Nominative", u"5 декабрь 2003 г.", QDate()},
                      DateCase{"NoYearMark", u"5 декабря 2003", QDate()},
                      DateCase{"SignedDay", u"+5 декабря 2003 г.", QDate()},
                      DateCase{"Empty", u"", QDate()}),
    test::byName);

TEST(ReadTodayText, ReadsWhatTodayTextWrites)
{
    // The dates cover a one-digit day, the last day of a year and a leap day.
    for (const QDate date : {QDate(2003, 12, 5), QDate(2026, 12, 31), QDate(2024, 2, 29)}) {
        const SimulatedTime clock{QDateTime(date, QTime(10, 0))};
        EXPECT_EQ(readTodayText(todayText(clock)), date) << date.toString().toStdString();
    }
}

} // namespace
} // namespace cifernok
