// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/answer_check.h"
#include "engine/number_text.h"
#include "platform/random_generator.h"
#include "platform/simulated_time.h"

#include <gtest/gtest.h>
#include <vector>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

} // namespace

// Stands outside the unnamed namespace because argument-dependent lookup from within GoogleTest
// would not find it there. The brackets and bars make leading blanks visible in a failure, and
// those blanks are part of the compared texts.
std::ostream& operator<<(std::ostream& out, const WrongAnswer& r)
{
    return out << '[' << r.first.toStdString() << '|' << signText(r.operation).toStdString() << '|'
               << r.second.toStdString() << '|' << r.answer.toStdString() << '|'
               << r.right.toStdString() << ']';
}

namespace {

// A sheet whose rows all read 0 + 0 with an empty answer: right as it stands.
ExerciseSheet zeroSheet()
{
    ExerciseSheet sheet;
    for (SheetRow& row : sheet.rows) {
        row.first = QStringLiteral("0");
        row.second = QStringLiteral("0");
    }
    return sheet;
}

// Every check() of a test goes through kept(), which returns the verdict and collects its wrong
// rows in reported. GoogleTest builds a new fixture for each test, so the collection starts out
// empty.
class Check : public ::testing::Test
{
protected:
    Verdict check(const ExerciseSheet& sheet, Operation operation)
    {
        return kept(AnswerCheck(sheet, operation));
    }
    // Only row 0 differs from zeroSheet(). The other rows count as right under each of the four
    // operations, even as 0 : 0, so the error count speaks for row 0 alone.
    static ExerciseSheet oneRow(const char16_t* first, const char16_t* second,
                                const char16_t* answer)
    {
        ExerciseSheet sheet = zeroSheet();
        sheet.rows[0].first = QString::fromUtf16(first);
        sheet.rows[0].second = QString::fromUtf16(second);
        sheet.rows[0].answer = QString::fromUtf16(answer);
        return sheet;
    }

    // The wrong rows of every check of the test, in their order.
    Verdict kept(const Verdict& verdict)
    {
        // Appends rather than replaces: a test that checks twice finds the rows of both checks
        // here and must clear the list if it wants only the later ones.
        reported.insert(reported.end(), verdict.wrongAnswers.begin(), verdict.wrongAnswers.end());
        return verdict;
    }

    std::vector<WrongAnswer> reported;
};

class AcceptedSpellings : public Check, public ::testing::WithParamInterface<const char16_t*>
{
};

// Each spelling must count as 12.5: comma or point, extra zeros at either end, a blank before or
// inside the number, a word after it, and an exponent.
TEST_P(AcceptedSpellings, OfTwelveAndAHalf)
{
    const Verdict verdict = check(oneRow(u"10", u"2,5", GetParam()), Operation::Addition);
    EXPECT_EQ(verdict.errorCount(), 0);
    EXPECT_TRUE(reported.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, AcceptedSpellings,
                         ::testing::Values(u"12,5", u"12.5", u"12.50", u"12,5 слово", u"1 2,5",
                                           u" 12,5", u"012,5", u"1,25e1"));

// As doubles 0.1 + 0.2 gives 0.30000000000000004. The child's 0.3 has to be right, and the binary
// sum typed out in full has to be wrong.
TEST_F(Check, ASumThatIsNotExactInBinaryIsRightAsADecimal)
{
    EXPECT_EQ(check(oneRow(u"0,1", u"0,2", u"0,3"), Operation::Addition).errorCount(), 0);
    EXPECT_EQ(
        check(oneRow(u"0,1", u"0,2", u"0,30000000000000004"), Operation::Addition).errorCount(), 1);
    // The first check reported nothing, so entry 0 comes from the second. The right result is
    // written with a leading blank and without the zero before the point.
    EXPECT_EQ(reported.at(0).right, QStringLiteral(" .3"));
}

struct ZeroCase
{
    const char16_t* first;
    const char16_t* second;
    Operation operation;
};

class ZeroResults : public Check, public ::testing::WithParamInterface<ZeroCase>
{
};

TEST_P(ZeroResults, AcceptEmptyAndWordlessAnswers)
{
    // An empty box, words without a number, a plain zero and a bare comma with a zero all count as
    // the answer 0, so none may be an error where 0 is right.
    for (const char16_t* answer : {u"", u"не знаю", u"0", u",0"}) {
        const ZeroCase& c = GetParam();
        const Verdict verdict = check(oneRow(c.first, c.second, answer), c.operation);
        EXPECT_EQ(verdict.errorCount(), 0) << QString::fromUtf16(answer).toStdString();
    }
    EXPECT_TRUE(reported.empty());
}

// One way to reach zero for each operation: equal numbers subtracted, zero multiplied, zero
// divided and zeros added.
INSTANTIATE_TEST_SUITE_P(Rows, ZeroResults,
                         ::testing::Values(ZeroCase{u"123,456", u"123,456", Operation::Subtraction},
                                           ZeroCase{u"0", u"399,999", Operation::Multiplication},
                                           ZeroCase{u"0", u"17,5", Operation::Division},
                                           ZeroCase{u"0", u"0", Operation::Addition}));

TEST_F(Check, ReportsWrongRowsWithPlainTextsAndPoints)
{
    ExerciseSheet sheet = oneRow(u"10", u"2,5", u"12,4");
    // The row is filled by position, with the operands first and third and the empty answer fifth;
    // a member inserted into SheetRow would shift them.
    sheet.rows[1] = {QStringLiteral("0,5"), {}, QStringLiteral("7"), {}, QString(), true};
    const Verdict verdict = check(sheet, Operation::Addition);
    EXPECT_EQ(verdict.errorCount(), 2);
    // Operands and right results get a point for the comma, a leading blank and no zero before the
    // point. The answer gets the point but no blank, and an empty one is replaced by a phrase. The
    // second row is 0.5 + 7, hence 7.5.
    const std::vector<WrongAnswer> expected{
        {u" 10"_s, Operation::Addition, u" 2.5"_s, u"12.4"_s, u" 12.5"_s},
        {u" .5"_s, Operation::Addition, u" 7"_s, u"ответ не дан"_s, u" 7.5"_s}};
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(sheet.rows[0].answer, QStringLiteral("12,4")) << "the box keeps the child's comma";
}

TEST_F(Check, ReportsInRowOrder)
{
    ExerciseSheet sheet = zeroSheet();
    // The later row is filled first, so the order expected below can only come from the rows'
    // positions.
    sheet.rows[7].answer = QStringLiteral("7");
    sheet.rows[2].answer = QStringLiteral("2");
    check(sheet, Operation::Addition);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].answer, QStringLiteral("2"));
    EXPECT_EQ(reported[1].answer, QStringLiteral("7"));
}

struct OperationCase
{
    Operation operation;
    const char16_t* right; // of 7.5 and 2.5
    const char16_t* sign;  // as the report writes it
};

class Operations : public Check, public ::testing::WithParamInterface<OperationCase>
{
};

TEST_P(Operations, ComputeTheRightResultAndReportTheirSign)
{
    const OperationCase& c = GetParam();
    EXPECT_EQ(check(oneRow(u"7,5", u"2,5", c.right), c.operation).errorCount(), 0);
    EXPECT_TRUE(reported.empty());
    // 1 is not the result of any of the four operations on 7.5 and 2.5, so it is wrong in every
    // case of the table.
    EXPECT_EQ(check(oneRow(u"7,5", u"2,5", u"1"), c.operation).errorCount(), 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(signText(reported[0].operation), QString::fromUtf16(c.sign));
    // The table writes the result as a child types it, the report with a blank and a point: 18,75
    // is expected as 18.75 after one blank.
    EXPECT_EQ(reported[0].right, u' ' + QString::fromUtf16(c.right).replace(u',', u'.'));
}

INSTANTIATE_TEST_SUITE_P(Rows, Operations,
                         ::testing::Values(OperationCase{Operation::Addition, u"10", u"+"},
                                           OperationCase{Operation::Subtraction, u"5", u"-"},
                                           OperationCase{Operation::Multiplication, u"18,75", u"*"},
                                           OperationCase{Operation::Division, u"3", u":"}));

TEST_F(Check, TheSheetsSignChoosesTheOperation)
{
    // The rows still show the designed "+"; the sheet is a division.
    ExerciseSheet sheet = oneRow(u"10", u"4", u"2,5");
    // 10 : 4 is 2.5 and 10 + 4 is 14, so the same sheet passes or fails by the operation handed to
    // the check.
    EXPECT_EQ(check(sheet, Operation::Division).errorCount(), 0);
    EXPECT_EQ(check(sheet, Operation::Addition).errorCount(), 1);
}

// A practice sheet's rows: 7,5 and 2,5 in every row, the four operations in
// turn, the sign labels left at the designed "+".
class MixedRows : public Check
{
protected:
    // Repeats with a period of four, which is what lets kRight[i % 4] name the result of row i; a
    // change to the order here has to be made in kRight too.
    static constexpr RowOperations kOperations{
        Operation::Addition, Operation::Subtraction, Operation::Multiplication, Operation::Division,
        Operation::Addition, Operation::Subtraction, Operation::Multiplication, Operation::Division,
        Operation::Addition, Operation::Subtraction,
    };
    static constexpr const char16_t* kRight[] = {u"10", u"5", u"18,75", u"3"};

    // Hides the base class's check(), although the parameters differ, so the sheet-wide one has to
    // be called as Check::check().
    Verdict check(const ExerciseSheet& sheet, const RowOperations& operations)
    {
        return kept(AnswerCheck(sheet, operations));
    }
    static ExerciseSheet rightSheet()
    {
        ExerciseSheet sheet;
        for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
            sheet.rows[i].first = u"7,5"_s;
            sheet.rows[i].second = u"2,5"_s;
            sheet.rows[i].answer = QString::fromUtf16(kRight[i % 4]);
        }
        return sheet;
    }
};

TEST_F(MixedRows, EachRowIsJudgedAndReportedByItsOwnOperation)
{
    ExerciseSheet sheet = rightSheet();
    EXPECT_EQ(check(sheet, kOperations).errorCount(), 0);
    EXPECT_TRUE(reported.empty());
    // Rows 0, 4 and 8 hold 10, the sum of 7.5 and 2.5. The other seven hold 5, 18.75 or 3 and are
    // wrong as additions.
    EXPECT_EQ(Check::check(sheet, Operation::Addition).errorCount(), 7)
        << "the sheet-wide check still takes one operation for all";
    // Drops the seven rows the sheet-wide check just collected, or the comparison at the end would
    // find them before its own two.
    reported.clear();

    sheet.rows[2].answer = u"1875"_s;
    // Row 7 is a division, since 7 % 4 is 3, and row 2 above is a multiplication; each is reported
    // with its own sign and right result.
    sheet.rows[7].answer.clear();
    EXPECT_EQ(check(sheet, kOperations).errorCount(), 2);
    const std::vector<WrongAnswer> expected{
        {u" 7.5"_s, Operation::Multiplication, u" 2.5"_s, u"1875"_s, u" 18.75"_s},
        {u" 7.5"_s, Operation::Division, u" 2.5"_s, u"ответ не дан"_s, u" 3"_s}};
    EXPECT_EQ(reported, expected);
}

TEST_F(MixedRows, FillingInWritesEachRowsOwnResult)
{
    ExerciseSheet sheet = rightSheet();
    for (SheetRow& row : sheet.rows)
        row.answer = u"неверно"_s;
    // The rows hold a word instead of a number at this point, so the filling has to replace
    // answers that are already there, not only empty ones.
    fillInAnswers(sheet, kOperations);
    for (std::size_t i = 0; i < sheet.rows.size(); ++i)
        EXPECT_EQ(sheet.rows[i].answer, QString::fromUtf16(kRight[i % 4]).replace(u',', u'.')) << i;
    EXPECT_EQ(check(sheet, kOperations).errorCount(), 0);
}

TEST_F(Check, TheDifferenceIsRoundedToThousandths)
{
    // 0.3 - 0.1 is 0.19999999999999998 in binary.
    EXPECT_EQ(check(oneRow(u"0,3", u"0,1", u"0,2"), Operation::Subtraction).errorCount(), 0);
    // The right result needs all three decimals here, so rounding to fewer places would fail this
    // row.
    EXPECT_EQ(check(oneRow(u"399,999", u"0,001", u"399,998"), Operation::Subtraction).errorCount(),
              0);
}

struct MessageCase
{
    int errors;
    const char16_t* firstLine;
};

class ErrorMessages : public Check, public ::testing::WithParamInterface<MessageCase>
{
};

TEST_P(ErrorMessages, AgreeWithTheCountAndSayErrors)
{
    ExerciseSheet sheet = zeroSheet();
    // Each row reads 0 + 0, so a typed 1 makes exactly one error and the count equals the number
    // of rows touched. It must not exceed the rows of the sheet.
    for (int i = 0; i < GetParam().errors; ++i)
        sheet.rows[static_cast<std::size_t>(i)].answer = QStringLiteral("1");
    const Verdict verdict = check(sheet, Operation::Addition);
    EXPECT_EQ(verdict.errorCount(), GetParam().errors);
    EXPECT_EQ(verdict.messageText, QString::fromUtf16(GetParam().firstLine) +
                                       u"\r\nПроверяйте примеры и исправляйте ошибки."_s);
    EXPECT_EQ(verdict.tone(), VerdictTone::Errors);
}

// Both the verb and the noun change with the number in Russian: one form for 1, another for 2 to
// 4, a third from 5 on. The cases cover both ends of each range up to 10.
INSTANTIATE_TEST_SUITE_P(
    Counts, ErrorMessages,
    ::testing::Values(MessageCase{1, u"Допушена 1 ошибка."}, MessageCase{2, u"Допушены 2 ошибки."},
                      MessageCase{3, u"Допушены 3 ошибки."}, MessageCase{4, u"Допушены 4 ошибки."},
                      MessageCase{5, u"Допушено 5 ошибок."}, MessageCase{7, u"Допушено 7 ошибок."},
                      MessageCase{10, u"Допушено 10 ошибок."}));

TEST_F(Check, NoErrorGivesTheSolvedMessage)
{
    const Verdict verdict = check(zeroSheet(), Operation::Addition);
    EXPECT_EQ(verdict.errorCount(), 0);
    EXPECT_EQ(verdict.messageText, u"Все примеры решены правильно.\r\n"
                                   u"Ты допушен к решению следующих примеров."_s);
    EXPECT_EQ(verdict.tone(), VerdictTone::Solved);
}

class FilledInSheets : public Check, public ::testing::WithParamInterface<Stage>
{
};

TEST_P(FilledInSheets, HoldEveryRightResultAndPassTheCheck)
{
    SimulatedTime time;
    RandomGenerator random(1205);
    for (int n = 0; n < 30; ++n) {
        ExerciseSheet sheet;
        // layOutSheet() returns the operation it laid the sheet out for; filling in and checking
        // have to use that same one.
        const Operation operation = layOutSheet(GetParam(), sheet, time, random);
        // A wrong text in one box shows that filling in overwrites it; left standing, it would
        // fail the check below.
        sheet.rows[3].answer = QStringLiteral("неверно");
        fillInAnswers(sheet, operation);
        for (const SheetRow& row : sheet.rows) {
            ASSERT_FALSE(row.answer.isEmpty());
            // Unlike the report's texts, a filled-in answer has no leading blank. Like them it
            // drops the zero before the point, so one half is .5, and it must fit the answer box.
            ASSERT_NE(row.answer.front(), u' ');
            ASSERT_FALSE(row.answer.startsWith(u"0.")) << row.answer.toStdString();
            ASSERT_LE(row.answer.size(), kAnswerLength);
        }
        ASSERT_EQ(check(sheet, operation).errorCount(), 0);
        time.advance(3100);
    }
    EXPECT_TRUE(reported.empty());
}

INSTANTIATE_TEST_SUITE_P(Stages, FilledInSheets,
                         ::testing::Values(Stage::Addition, Stage::Subtraction,
                                           Stage::Multiplication, Stage::Division));

TEST_F(Check, FillingInWritesPointFormsAndSkipsRowsWithoutOperands)
{
    ExerciseSheet sheet = oneRow(u"0,25", u"0,25", u"");
    // Without operands there is no result to write, so the text already in this row's box has to
    // survive the filling.
    sheet.rows[1].first.clear();
    sheet.rows[1].second.clear();
    sheet.rows[1].answer = QStringLiteral("как было");
    fillInAnswers(sheet, Operation::Addition);
    EXPECT_EQ(sheet.rows[0].answer, QStringLiteral(".5"));
    EXPECT_EQ(sheet.rows[1].answer, QStringLiteral("как было"));
    // A zero result is written out as 0, although the check would also accept an empty box.
    EXPECT_EQ(sheet.rows[2].answer, QStringLiteral("0"));
}

} // namespace
} // namespace cifernok
