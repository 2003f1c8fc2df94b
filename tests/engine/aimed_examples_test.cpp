// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/aimed_examples.h"
#include "engine/answer_check.h"
#include "engine/number_text.h"
#include "platform/random_generator.h"
#include "records/report_format.h"

#include "support/case_names.h"
#include "support/fixed_number.h"
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cifernok {

// Names the kind in a failure; error_kind_test.cpp of the same program has it.
void PrintTo(ErrorKind kind, std::ostream* out);

namespace {

using test::atScale;
using test::exactResult;
using test::Fixed;
using test::fixedOf;
using test::PrintTo;
using test::tenTo;

// Also sets the floor for the shapes only some examples have: a tenth of the draws, 300 of 3000,
// must show them.
constexpr int kDrawsPerKind = 3000;

// The right result as the check writes it into the report.
QString checksRightText(Operation operation, double a, double b)
{
    return plainForm(rightResult(operation, a, b));
}

// Serves as the trace text of a failing example and, through texts(), as the value by which whole
// lists of examples are compared.
std::string described(const AimedExample& e)
{
    return (plainForm(e.operands.first) + u' ' + signText(e.operation) +
            plainForm(e.operands.second))
        .toStdString();
}

// Everything that makes an example aimed at kind and fit for a sheet.
void expectAimed(ErrorKind kind, const AimedExample& e)
{
    SCOPED_TRACE(described(e));
    const QString first = plainForm(e.operands.first);
    const QString second = plainForm(e.operands.second);
    // The plain text is read back into whole units and a scale, so 2.05 becomes 205 with scale 2.
    // The checks below then compare integers and never meet the rounding of doubles.
    const std::optional<Fixed> a = fixedOf(first);
    const std::optional<Fixed> b = fixedOf(second);
    // The operands are dereferenced from here on, so a text that cannot be read has to end this
    // function at once.
    ASSERT_TRUE(a && b) << "operands in plain form without exponent";

    // Inside the stage's ranges.
    if (e.operation == Operation::Division) {
        EXPECT_LE(a->scale, 4);
        // The limit is scaled up to the number's own units instead of dividing the number: with
        // two decimals, 160000 becomes 16000000 hundredths, and no digit is lost in the
        // comparison.
        EXPECT_LT(a->units, 160000 * tenTo(a->scale));
        // One unit at least, so a zero divisor is ruled out before a quotient is asked for.
        EXPECT_GE(b->units, 1);
        EXPECT_LE(b->scale, 3);
        EXPECT_LT(b->units, 400 * tenTo(b->scale));
        // The dividend goes in as ten-thousandths and the divisor as thousandths, the finest
        // scales the bounds above allow, so scaling up drops no digits. 8.16 : 4 is passed as
        // 81600 and 4000.
        EXPECT_TRUE(quotientFitsAnswer(atScale(*a, 4).units, atScale(*b, 3).units));
    } else {
        for (const Fixed& x : {*a, *b}) {
            EXPECT_LE(x.scale, 3);
            EXPECT_LT(x.units, 400 * tenTo(x.scale));
        }
        if (e.operation == Operation::Subtraction) {
            // Units compare as values only at a common scale: 9.6 and 2.48 become 9600 and 2480,
            // while their own units, 96 and 248, would order them the wrong way. Equal numbers are
            // allowed, a negative difference is not.
            EXPECT_LE(atScale(*b, 3).units, atScale(*a, 3).units);
        }
    }

    // The report's right result is the exact one, and the mistaken answer is not.
    const std::optional<Fixed> right = exactResult(e.operation, *a, *b);
    // A quotient that does not end has no exact result, and the comparisons below need one.
    ASSERT_TRUE(right) << "the quotient ends";
    const QString rightText = checksRightText(e.operation, e.operands.first, e.operands.second);
    // An unreadable text gives an empty optional, which cannot equal the filled one, so this
    // checks the form of the text as well as its value.
    EXPECT_EQ(fixedOf(rightText), right);
    const QString answer = misconceivedAnswer(kind, e);
    const std::optional<Fixed> typed = fixedOf(answer);
    ASSERT_TRUE(typed) << "typed as digits and a point: " << answer.toStdString();
    // If the mistaken procedure happened to reach the right result, a child who holds the
    // misconception would pass the example and it would show nothing.
    EXPECT_NE(*typed, *right) << answer.toStdString();

    // The summary names the kind, from the texts the report holds.
    EXPECT_EQ(classifyWrongAnswer({first, e.operation, second, answer, rightText}), kind)
        << answer.toStdString();

    // Shown on the sheet and in the report's columns.
    EXPECT_EQ(readDisplayForm(displayForm(e.operands.first)), e.operands.first);
    // EXPECT_EQ on doubles has no tolerance: the sheet's text must read back as the very same
    // number, not a near one.
    EXPECT_EQ(readDisplayForm(displayForm(e.operands.second)), e.operands.second);
    EXPECT_LE(first.size(), kSignColumn - 1);
    EXPECT_LE(second.size(), kAnswerColumn - kSecondColumn);
    EXPECT_LE(answer.size(), kAnswerLength);
    // The strict bound leaves at least one free column between the answer and the right result.
    EXPECT_LT(answer.size(), kRightColumn - kAnswerColumn);
    // Blanks around the number are not part of what has to fit into the answer box, hence the
    // trimming.
    EXPECT_LE(rightText.trimmed().size(), kAnswerLength);
}

// The example as the recipe of its kind builds it, in exact digits.
struct Digits
{
    Operation operation;
    Fixed a;
    Fixed b;
    // Left at a default Fixed when the quotient does not end; expectAimed() reports that case on
    // its own.
    Fixed right;
};

// Zero digits of a factor yield no partial product, so this is the number of partial products the
// factor gives when it stands below. 2.05 has the units 205 and counts 2; zero counts 0.
int nonZeroDigits(Fixed x)
{
    int n = 0;
    for (std::int64_t u = x.units; u > 0; u /= 10)
        n += u % 10 != 0;
    return n;
}

// Looks for a zero with other digits on both sides. 2.04 has the units 204 and qualifies; 120 is
// stripped to 12 and does not. The zeros in 0.05 are no digits of its units, 5, so they do not
// count either.
bool hasInnerZero(Fixed x)
{
    std::string digits = std::to_string(x.units);
    // For the number zero nothing but zeros is found, npos + 1 wraps to 0, and the whole string is
    // erased; the answer is then false.
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits.find('0') != std::string::npos;
}

// Carries of a column sum or borrows of a column difference.
int carries(const Digits& d)
{
    // The shorter number is filled up with zeros so that equal places line up. 1.58 + 2.47 runs as
    // 158 and 247: 8 + 7 carries, 5 + 4 + 1 carries, 1 + 2 + 1 does not, which makes two. 52.3 -
    // 7.8 runs as 523 and 78 and borrows twice.
    const int scale = std::max(d.a.scale, d.b.scale);
    int count = 0;
    int carry = 0;
    for (std::int64_t t = atScale(d.a, scale).units, u = atScale(d.b, scale).units; t > 0 || u > 0;
         t /= 10, u /= 10) {
        const auto x = t % 10;
        const auto y = u % 10;
        // The carry from the column to the right takes part, so one carry can cause the next. A
        // carry out of the top column is counted where it arises, and the loop need not run past
        // the last digit.
        carry = (d.operation == Operation::Addition ? x + y + carry >= 10 : x - y - carry < 0);
        count += carry;
    }
    return count;
}

// Compares the digits as they stand, without passing a borrow on to the next column, unlike
// carries(). In 3.00 - 1.01 only the hundredths count as borrowing here, while carries() also
// counts the tenths.
struct SubtractionColumns
{
    bool borrows = false;
    bool emptyBorrows = false; // a column the first number has no digit in
    // Taking the smaller digit from the larger gives 5 in such a column, and so does borrowing: 7
    // - 2 and 12 - 7 are both 5. The mistake would leave no trace there, so the aimed examples
    // must avoid it.
    bool differenceOfFive = false;
};

SubtractionColumns columnsOf(const Digits& d)
{
    const int scale = std::max(d.a.scale, d.b.scale);
    SubtractionColumns c;
    int place = 0;
    for (std::int64_t t = atScale(d.a, scale).units, u = atScale(d.b, scale).units; t > 0 || u > 0;
         t /= 10, u /= 10, ++place) {
        if (t % 10 < u % 10) {
            c.borrows = true;
            // Places below this difference of scales are the zeros atScale() appended to the first
            // number. In 9.6 - 2.48 the scales are 2 and 1, so place 0, where 8 is taken from
            // nothing, is an empty column.
            c.emptyBorrows = c.emptyBorrows || place < scale - d.a.scale;
            c.differenceOfFive = c.differenceOfFive || u % 10 - t % 10 == 5;
        }
    }
    return c;
}

struct AimedCase
{
    const char* name;
    ErrorKind kind;
    // Has to be met exactly: a draw with another operation fails, and so does a listed operation
    // that never turns up.
    std::set<Operation> operations;
    // What every example of the kind is built with.
    bool (*built)(const Digits&);
    // What only some are built with, in a tenth of them at least.
    bool (*sometimes)(const Digits&) = nullptr;
};

constexpr auto kDivision = Operation::Division;
constexpr auto kMultiplication = Operation::Multiplication;
constexpr auto kAddition = Operation::Addition;
constexpr auto kSubtraction = Operation::Subtraction;

// Drives both AimedKind tests and is held against errorKinds() further down, so a newly aimable
// kind needs a row here. A row that ends after its first lambda leaves sometimes null, and no
// share is then demanded.
const AimedCase kCases[] = {
    {"SwappedOperands",
     ErrorKind::SwappedOperands,
     {kDivision},
     [](const Digits& d) { return atScale(d.a, 4).units < atScale(d.b, 4).units; }},
    {"QuotientZero",
     ErrorKind::QuotientZero,
     {kDivision},
     [](const Digits& d) { return hasInnerZero(d.right); }},
    {"RemainderAfterPoint",
     ErrorKind::RemainderAfterPoint,
     {kDivision},
     [](const Digits& d) {
         // The divisor made whole, the dividend's digits leave a remainder.
         const Fixed dividend = atScale(d.a, std::max(d.a.scale, d.b.scale));
         // The first condition says that the quotient is not whole, the second that it needs more
         // decimals than the dividend's own digits supply. 4.7 : 2 meets both: 47 % 20 is 7, and
         // 2.35 has two decimals against one. 4.8 : 2 meets only the first, since 2.4 comes out
         // within the tenths and leaves nothing to write down as a remainder.
         return dividend.units * tenTo(d.b.scale) % (d.b.units * tenTo(dividend.scale)) != 0 &&
                d.right.scale > std::max(0, d.a.scale - d.b.scale);
     },
     [](const Digits& d) { return d.a.scale == 0; }},
    {"UnshiftedPartialProduct",
     ErrorKind::UnshiftedPartialProduct,
     {kMultiplication},
     [](const Digits& d) { return nonZeroDigits(d.a) >= 2 && nonZeroDigits(d.b) >= 2; },
     [](const Digits& d) { return hasInnerZero(d.b); }},
    {"MisalignedColumns",
     ErrorKind::MisalignedColumns,
     {kAddition, kSubtraction},
     [](const Digits& d) { return d.a.scale != d.b.scale; }},
    {"SeparateParts",
     ErrorKind::SeparateParts,
     {kAddition},
     [](const Digits& d) {
         // One whole at the first number's scale, so the remainder by it is the fraction part. 3.7
         // + 1.5 gives 7 + 5 = 12 tenths, which is at least 10 and overflows. The scales are
         // compared first because the same divisor splits both numbers.
         const std::int64_t one = tenTo(d.a.scale);
         return d.a.scale == d.b.scale && d.a.units % one + d.b.units % one >= one;
     }},
    {"SubtractionWithoutBorrowing",
     ErrorKind::SubtractionWithoutBorrowing,
     {kSubtraction},
     [](const Digits& d) {
         const SubtractionColumns c = columnsOf(d);
         return c.borrows && !c.differenceOfFive;
     },
     [](const Digits& d) { return columnsOf(d).emptyBorrows; }},
    {"MixedOperation",
     ErrorKind::MixedOperation,
     {kAddition, kSubtraction, kMultiplication, kDivision},
     [](const Digits&) { return true; }},
    {"MisplacedPoint",
     ErrorKind::MisplacedPoint,
     {kMultiplication, kDivision},
     [](const Digits& d) {
         // A product's digits end in zeros, which a child may cross out.
         return d.a.scale > 0 && d.b.scale > 0 &&
                (d.operation == kDivision ||
                 (d.b.scale > d.a.scale && d.a.units * d.b.units % 10 == 0));
     },
     [](const Digits& d) {
         // A product that needs zeros before its digits.
         return d.operation == kMultiplication && d.right.units < tenTo(d.right.scale - 1);
     }},
    {"CutOrRounded",
     ErrorKind::CutOrRounded,
     {kAddition, kSubtraction, kMultiplication, kDivision},
     [](const Digits& d) { return d.right.scale >= 3; }},
    {"CarryError",
     ErrorKind::CarryError,
     {kAddition, kSubtraction},
     [](const Digits& d) { return carries(d) >= 2; }},
};

class AimedKind : public testing::TestWithParam<AimedCase>
{
};

TEST_P(AimedKind, EveryDrawnExampleIsAimedAtItsKind)
{
    const AimedCase& c = GetParam();
    // The fixed seed repeats the same draws in every run, so a failing example can be met again.
    RandomGenerator random(20031205);
    std::set<Operation> operations;
    int sometimes = 0;
    for (int i = 0; i < kDrawsPerKind; ++i) {
        const AimedExample e = drawAimedExample(c.kind, random);
        SCOPED_TRACE(described(e));
        expectAimed(c.kind, e);
        EXPECT_TRUE(c.operations.contains(e.operation));
        operations.insert(e.operation);
        const Fixed a = *fixedOf(plainForm(e.operands.first));
        const Fixed b = *fixedOf(plainForm(e.operands.second));
        const Digits d{e.operation, a, b, exactResult(e.operation, a, b).value_or(Fixed{})};
        EXPECT_TRUE(c.built(d)) << "not built as the kind's examples are";
        // The pointer is tested before the call because most kinds leave it null.
        sometimes += c.sometimes && c.sometimes(d) ? 1 : 0;
        // A failed EXPECT does not leave the loop by itself; without this stop one fault could be
        // reported for thousands of draws.
        if (HasFailure())
            return;
    }
    // Foreign operations were already refused draw by draw; what this adds is that every listed
    // operation was drawn at least once.
    EXPECT_EQ(operations, c.operations);
    if (c.sometimes) {
        EXPECT_GE(sometimes, kDrawsPerKind / 10);
    }
}

TEST_P(AimedKind, StandbyExampleIsAimedToo)
{
    const AimedCase& c = GetParam();
    // The standby example is asked for with each operation its kind allows, and each result must
    // meet the same demands as a drawn one.
    for (const Operation row : c.operations) {
        const AimedExample e = standbyExample(c.kind, row);
        expectAimed(c.kind, e);
        if (c.kind == ErrorKind::MixedOperation) {
            // Only mixed-up operations are held to the row's own operation; for the other kinds
            // the operation returned is not compared with the row.
            EXPECT_EQ(e.operation, row);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AimedKind, testing::ValuesIn(kCases), test::byName);

TEST(AimedExamples, AllButTheKindsWithoutAProcedureCanBeAimedAt)
{
    const std::set<ErrorKind> notAimable{ErrorKind::NoAnswer, ErrorKind::NotANumber,
                                         ErrorKind::Slip, ErrorKind::OneDigit, ErrorKind::Other};
    std::set<ErrorKind> tabled;
    for (const AimedCase& c : kCases)
        tabled.insert(c.kind);
    // Each known kind is checked two ways: aimable unless listed above, and tabled in kCases
    // exactly when aimable. A kind added to errorKinds() therefore fails here until it is placed
    // on one side.
    for (const ErrorKindInfo& info : errorKinds()) {
        SCOPED_TRACE(QString::fromUtf16(info.name).toStdString());
        EXPECT_EQ(isAimable(info.kind), !notAimable.contains(info.kind));
        EXPECT_EQ(tabled.contains(info.kind), isAimable(info.kind));
    }
}

// The procedures on the examples of the design's own words, worked by hand.
struct ProcedureCase
{
    const char* name;
    ErrorKind kind;
    Operation operation;
    double first;
    double second;
    const char16_t* answer;
};

class Procedure : public testing::TestWithParam<ProcedureCase>
{
};

// Checks the procedures without drawing or classifying. For 4.7 : 2 the child divides 47 tenths by
// 2, gets 23 and remainder 1, and writes the 1 behind 2.3: the answer is 2.31 where 2.35 is right.
TEST_P(Procedure, GivesTheChildsAnswer)
{
    const ProcedureCase& c = GetParam();
    EXPECT_EQ(misconceivedAnswer(c.kind, {c.operation, {c.first, c.second}}),
              QString::fromUtf16(c.answer));
}

// Two more rows traced: 12.5 + 3.125 set flush right is 125 + 3125 = 3250, read with three
// decimals as 3.25. 0.5 times 0.12 is 5 times 12 = 60, given the two decimals of the longer
// factor, so 0.60 or 0.6.
INSTANTIATE_TEST_SUITE_P(
    Worked, Procedure,
    testing::Values(
        ProcedureCase{"SwappedEnds", ErrorKind::SwappedOperands, kDivision, 2, 8, u"4"},
        ProcedureCase{"SwappedCutAfterTwoDecimals", ErrorKind::SwappedOperands, kDivision, 3, 8,
                      u"2.66"},
        ProcedureCase{"ZeroInTheTenthsDropped", ErrorKind::QuotientZero, kDivision, 8.16, 4,
                      u"2.4"},
        ProcedureCase{"ZeroOfTheWholePartDropped", ErrorKind::QuotientZero, kDivision, 618, 6,
                      u"13"},
        ProcedureCase{"RemainderOfTheTenths", ErrorKind::RemainderAfterPoint, kDivision, 4.7, 2,
                      u"2.31"},
        ProcedureCase{"RemainderAfterTheDivisorWasMadeWhole", ErrorKind::RemainderAfterPoint,
                      kDivision, 4.7, 0.2, u"23.1"},
        ProcedureCase{"PartialProductsOfAnInnerZero", ErrorKind::UnshiftedPartialProduct,
                      kMultiplication, 3, 2.05, u"0.21"},
        ProcedureCase{"RaggedSum", ErrorKind::MisalignedColumns, kAddition, 12.5, 3.125, u"3.25"},
        ProcedureCase{"RaggedDifference", ErrorKind::MisalignedColumns, kSubtraction, 4.15, 0.1,
                      u"4.14"},
        ProcedureCase{"NegativeFlushRightIsNoAnswer", ErrorKind::MisalignedColumns, kSubtraction,
                      12.5, 3.125, u""},
        ProcedureCase{"FractionPartsOverflow", ErrorKind::SeparateParts, kAddition, 3.7, 1.5,
                      u"4.12"},
        ProcedureCase{"EmptyColumnNotBorrowedFor", ErrorKind::SubtractionWithoutBorrowing,
                      kSubtraction, 9.6, 2.48, u"7.28"},
        ProcedureCase{"SubtractedInsteadOfAdded", ErrorKind::MixedOperation, kAddition, 3.5, 2,
                      u"1.5"},
        ProcedureCase{"DividedInsteadOfMultiplied", ErrorKind::MixedOperation, kMultiplication, 6,
                      2, u"3"},
        ProcedureCase{"MultipliedInsteadOfDivided", ErrorKind::MixedOperation, kDivision, 8.4, 4,
                      u"33.6"},
        ProcedureCase{"PointAsInAddition", ErrorKind::MisplacedPoint, kMultiplication, 1.5, 2.25,
                      u"33.75"},
        ProcedureCase{"PointAsInAdditionZerosAtTheEnd", ErrorKind::MisplacedPoint, kMultiplication,
                      2.5, 1.24, u"31"},
        ProcedureCase{"PointAsInAdditionZerosBefore", ErrorKind::MisplacedPoint, kMultiplication,
                      0.5, 0.12, u"0.6"},
        ProcedureCase{"DivisorPointIgnored", ErrorKind::MisplacedPoint, kDivision, 4.8, 0.4,
                      u"1.2"},
        ProcedureCase{"TwoDecimalsKept", ErrorKind::CutOrRounded, kMultiplication, 1.25, 1.5,
                      u"1.87"},
        ProcedureCase{"HighestCarryLost", ErrorKind::CarryError, kAddition, 1.58, 2.47, u"3.05"},
        ProcedureCase{"HighestBorrowNotTakenOff", ErrorKind::CarryError, kSubtraction, 52.3, 7.8,
                      u"54.5"}),
    test::byName);

std::vector<std::string> texts(const std::vector<AimedExample>& examples)
{
    std::vector<std::string> out;
    for (const AimedExample& e : examples)
        out.push_back(described(e));
    return out;
}

TEST(AimedExamples, TwoKindsTakeTurns)
{
    RandomGenerator random(7);
    const std::array kinds{ErrorKind::CarryError, ErrorKind::QuotientZero};
    const std::vector<AimedExample> sheet = drawAimedExamples(kinds, kSheetRows, random);
    ASSERT_EQ(sheet.size(), std::size_t(kSheetRows));
    // With two kinds the even rows belong to the first and the odd rows to the second, in the
    // order the kinds were passed.
    for (std::size_t i = 0; i < sheet.size(); ++i)
        expectAimed(kinds[i % 2], sheet[i]);
}

TEST(AimedExamples, MixedUpOperationsAlternateRowByRow)
{
    RandomGenerator random(11);
    const std::array only{ErrorKind::MixedOperation};
    const std::vector<AimedExample> sheet = drawAimedExamples(only, kSheetRows, random);
    ASSERT_EQ(sheet.size(), std::size_t(kSheetRows));
    std::set<Operation> operations;
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        expectAimed(ErrorKind::MixedOperation, sheet[i]);
        operations.insert(sheet[i].operation);
        // The first row has no row above it to differ from.
        if (i > 0) {
            EXPECT_NE(sheet[i].operation, sheet[i - 1].operation) << i;
        }
    }
    EXPECT_EQ(operations.size(), 4u);

    // Beside another kind, its own rows still alternate.
    const std::array two{ErrorKind::MisalignedColumns, ErrorKind::MixedOperation};
    const std::vector<AimedExample> mixed = drawAimedExamples(two, kSheetRows, random);
    // The mixed-up kind is second in the list and holds rows 1, 3, 5 and so on. Row 3 is the first
    // with a predecessor of its own kind, two rows up.
    for (std::size_t i = 3; i < mixed.size(); i += 2)
        EXPECT_NE(mixed[i].operation, mixed[i - 2].operation) << i;
}

TEST(AimedExamples, SameSeedSameExamples)
{
    const std::array kinds{ErrorKind::SubtractionWithoutBorrowing, ErrorKind::MisplacedPoint};
    RandomGenerator one(42);
    // A second generator with the same seed is needed because drawing moves a generator on;
    // reusing the first would continue its sequence instead of repeating it.
    RandomGenerator again(42);
    RandomGenerator other(43);
    const auto first = texts(drawAimedExamples(kinds, 20, one));
    EXPECT_EQ(first, texts(drawAimedExamples(kinds, 20, again)));
    EXPECT_NE(first, texts(drawAimedExamples(kinds, 20, other)));
}

TEST(AimedExamples, NoKindsNoExamples)
{
    RandomGenerator random(1);
    // The row count is still the full sheet, so the empty result comes from the empty list of
    // kinds alone.
    EXPECT_TRUE(drawAimedExamples({}, kSheetRows, random).empty());
}

} // namespace
} // namespace cifernok
