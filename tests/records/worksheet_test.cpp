// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/aimed_examples.h"
#include "engine/exercise_sheet.h"
#include "platform/program_settings.h"
#include "platform/random_generator.h"
#include "platform/simulated_time.h"
#include "records/worksheet.h"
#include "support/case_names.h"

#include "support/report_text.h"
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>

#include <gtest/gtest.h>
#include <string>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::PrintTo;

// Decimal arithmetic of the test's own, on strings of digits of any length:
// the key is held against it, never against the program's own arithmetic.
// Only what a check needs: sums and products of numbers that are not
// negative.
struct Digits
{
    std::string digits = "0"; // every digit, the decimals included
    std::size_t scale = 0;    // how many of them are decimals
};

Digits normalized(Digits n)
{
    while (n.scale > 0 && n.digits.back() == '0') {
        n.digits.pop_back();
        --n.scale;
    }
    if (n.digits.size() < n.scale + 1)
        n.digits.insert(0, n.scale + 1 - n.digits.size(), '0');
    const std::size_t whole = n.digits.size() - n.scale;
    const std::size_t zeros = std::min(n.digits.find_first_not_of('0'), whole - 1);
    n.digits.erase(0, zeros);
    return n;
}

bool operator==(const Digits& a, const Digits& b)
{
    const Digits x = normalized(a);
    const Digits y = normalized(b);
    return x.digits == y.digits && x.scale == y.scale;
}

// "12,5" as the worksheet writes it; a sign or anything else than digits and
// one comma fails the test.
Digits parsed(const QString& text)
{
    static const QRegularExpression number(u"^(0|[1-9][0-9]*)(,[0-9]*[1-9])?$"_s);
    EXPECT_TRUE(number.match(text).hasMatch())
        << "not a number as the parent writes it: " << text.toStdString();
    const qsizetype comma = text.indexOf(u',');
    Digits n;
    n.digits = QString(text).remove(u',').toStdString();
    n.scale = comma < 0 ? 0 : std::size_t(text.size() - comma - 1);
    return n;
}

Digits plus(Digits a, Digits b)
{
    const std::size_t scale = std::max(a.scale, b.scale);
    a.digits.append(scale - a.scale, '0');
    b.digits.append(scale - b.scale, '0');
    const std::size_t length = std::max(a.digits.size(), b.digits.size());
    a.digits.insert(0, length - a.digits.size(), '0');
    b.digits.insert(0, length - b.digits.size(), '0');
    std::string out(length + 1, '0');
    int carry = 0;
    for (std::size_t i = length; i-- > 0;) {
        const int d = (a.digits[i] - '0') + (b.digits[i] - '0') + carry;
        out[i + 1] = char('0' + d % 10);
        carry = d / 10;
    }
    out[0] = char('0' + carry);
    return {out, scale};
}

Digits times(const Digits& a, const Digits& b)
{
    std::vector<int> out(a.digits.size() + b.digits.size(), 0);
    for (std::size_t i = 0; i < a.digits.size(); ++i)
        for (std::size_t j = 0; j < b.digits.size(); ++j)
            out[i + j + 1] += (a.digits[i] - '0') * (b.digits[j] - '0');
    for (std::size_t k = out.size(); k-- > 1;) {
        out[k - 1] += out[k] / 10;
        out[k] %= 10;
    }
    std::string digits;
    for (const int d : out)
        digits += char('0' + d);
    return {digits, a.scale + b.scale};
}

// Whether "a op b = c" holds, checked the way a teacher checks a key: a sum
// by adding, a difference by adding back, a product by multiplying, a
// quotient by multiplying back. An empty text when it holds, else why not.
std::string keyLineFault(const QString& line)
{
    static const QRegularExpression shape(u"^(\\S+) ([+−×:]) (\\S+) = (−?)(\\S+)$"_s);
    const QRegularExpressionMatch match = shape.match(line);
    if (!match.hasMatch())
        return "not shaped as an example with its result";
    const Digits a = parsed(match.captured(1));
    const QString sign = match.captured(2);
    const Digits b = parsed(match.captured(3));
    const bool negative = !match.captured(4).isEmpty();
    const Digits c = parsed(match.captured(5));
    bool holds = false;
    if (negative)
        holds = sign == u"−"_s && plus(a, c) == b && !(c == Digits{});
    else if (sign == u"+"_s)
        holds = plus(a, b) == c;
    else if (sign == u"−"_s)
        holds = plus(c, b) == a;
    else if (sign == u"×"_s)
        holds = times(a, b) == c;
    else
        holds = !(b == Digits{}) && times(c, b) == a;
    return holds ? std::string() : "the result is wrong";
}

QString keyLine(const AimedExample& example, const QString& result);

using test::wrongLine;

// The point put as in addition, three times in one run: the kind comes back.
const QString kPointThreeTimes = test::oneRunReport({
    wrongLine(u" .4"_s, u'*', u" .3"_s, u"1.2"_s, u" .12"_s),
    wrongLine(u" 1.5"_s, u'*', u" .3"_s, u"4.5"_s, u" .45"_s),
    wrongLine(u" 2.5"_s, u'*', u" .3"_s, u"7.5"_s, u" .75"_s),
});

const SimulatedTime kToday{QDateTime(QDate(2003, 12, 5), QTime(10, 0))};

struct ExactCase
{
    const char* name;
    Operation operation;
    double first;
    double second;
    const char16_t* result; // nullptr: none
};

// Where floating point goes wrong, where the digits run long, and the
// quotients that do not end.
const ExactCase kExactCases[] = {
    {"tenths that binary cannot hold", Operation::Addition, 0.1, 0.2, u"0,3"},
    {"ragged decimals", Operation::Addition, 12.5, 3.125, u"15,625"},
    {"a sum that ends in zeros", Operation::Addition, 0.75, 0.25, u"1"},
    {"the largest sum", Operation::Addition, 399.999, 399.999, u"799,998"},
    {"a difference of tenths", Operation::Subtraction, 0.3, 0.1, u"0,2"},
    {"borrowing across an empty column", Operation::Subtraction, 9.6, 2.48, u"7,12"},
    {"nothing left", Operation::Subtraction, 5.5, 5.5, u"0"},
    {"a negative difference", Operation::Subtraction, 1.5, 2, u"−0,5"},
    {"a product below one", Operation::Multiplication, 0.4, 0.3, u"0,12"},
    {"a product with leading zeros", Operation::Multiplication, 0.05, 0.2, u"0,01"},
    {"the largest product", Operation::Multiplication, 399.999, 399.999, u"159999,200001"},
    {"a product of zero", Operation::Multiplication, 0, 12.345, u"0"},
    {"a quotient of eighths", Operation::Division, 1, 8, u"0,125"},
    {"a zero inside the quotient", Operation::Division, 20.4, 0.4, u"51"},
    {"a large dividend", Operation::Division, 159999.9999, 0.001, u"159999999,9"},
    {"a dividend below the divisor", Operation::Division, 0.3, 0.75, u"0,4"},
    {"thirds do not end", Operation::Division, 1, 3, nullptr},
    {"sevenths do not end", Operation::Division, 2, 0.7, nullptr},
    {"by zero", Operation::Division, 1, 0, nullptr},
};

class ExactResult : public testing::TestWithParam<ExactCase>
{
};

TEST_P(ExactResult, IsWorkedOutOnTheDigits)
{
    const ExactCase& c = GetParam();
    const AimedExample example{c.operation, {c.first, c.second}};
    const std::optional<QString> result = exactResult(example);
    if (!c.result) {
        EXPECT_FALSE(result) << result->toStdString();
        return;
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, QString::fromUtf16(c.result));
}

INSTANTIATE_TEST_SUITE_P(Worksheet, ExactResult, testing::ValuesIn(kExactCases), test::byName);

// The rows an example's working in columns takes, counted by hand as a
// child writes it out.
struct RowsCase
{
    const char* name;
    Operation operation;
    double first;
    double second;
    int rows;
};

constexpr RowsCase kRowsCases[] = {
    // The two numbers and the result.
    {"Sum", Operation::Addition, 12.5, 3.125, 3},
    {"Difference", Operation::Subtraction, 9.6, 2.48, 3},
    // 108 on top, 25 below: the factors, two partial products, their sum,
    // the answer.
    {"TwoPartialProducts", Operation::Multiplication, 0.25, 0.108, 6},
    // 214,3 on top, 1,05 below: the zero gives no partial product.
    {"AZeroOfTheFactorBelow", Operation::Multiplication, 214.3, 1.05, 6},
    // 30,5 on top, 6 below: one partial product is the product.
    {"OneDigitBelow", Operation::Multiplication, 6, 30.5, 4},
    {"ThreePartialProducts", Operation::Multiplication, 1.23, 4.56, 7},
    // 3038 : 98 written again, the dividend, two rows for each of 3 and 1.
    {"DivisorMadeWhole", Operation::Division, 303.8, 9.8, 6},
    // The dividend, two rows for each of 2, 0 and 4.
    {"ZeroInTheQuotient", Operation::Division, 8.16, 4, 7},
    // 0 before the point is a digit of the quotient too.
    {"QuotientBelowOne", Operation::Division, 0.5, 2, 7},
};

class WorkingRows : public testing::TestWithParam<RowsCase>
{
};

TEST_P(WorkingRows, AreTheRowsOfTheWorkingInColumns)
{
    const RowsCase& c = GetParam();
    EXPECT_EQ(workingRows({c.operation, {c.first, c.second}}), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Worksheet, WorkingRows, testing::ValuesIn(kRowsCases), test::byName);

std::int64_t drawn(RandomGenerator& random, std::int64_t below)
{
    return std::int64_t(double(random.nextFraction()) * double(below));
}

QString keyLine(const AimedExample& example, const QString& result)
{
    static const QString signs[] = {u"+"_s, u"−"_s, u"×"_s, u":"_s};
    const auto written = [](double x) {
        QString text = QString::number(x, 'f', 4);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text.replace(u'.', u',');
    };
    return written(example.operands.first) + u' ' + signs[int(example.operation)] + u' ' +
           written(example.operands.second) + u" = "_s + result;
}

// Every operation over the drill's whole ranges: thousandths below 400 for
// both operands, a dividend in ten-thousandths below 160000 whose quotient
// fits an answer box.
TEST(Worksheet, ResultsHoldOverTheDrillsRanges)
{
    RandomGenerator random(20031205);
    for (int i = 0; i < 20000; ++i) {
        const auto operation = Operation(i % 4);
        std::int64_t first = drawn(random, 400000);
        std::int64_t second = drawn(random, 400000);
        double a = double(first) / 1000;
        const double b = double(second) / 1000;
        if (operation == Operation::Subtraction && second > first)
            continue;
        if (operation == Operation::Division) {
            if (second == 0)
                continue;
            first = drawn(random, 1600000000);
            if (!quotientFitsAnswer(first, second))
                continue;
            a = double(first) / 10000;
        }
        const AimedExample example{operation, {a, b}};
        const std::optional<QString> result = exactResult(example);
        ASSERT_TRUE(result) << keyLine(example, u"?"_s).toStdString();
        const QString line = keyLine(example, *result);
        EXPECT_EQ(keyLineFault(line), "") << line.toStdString();
    }
}

std::vector<ErrorKind> aimableKinds()
{
    std::vector<ErrorKind> kinds;
    for (const ErrorKindInfo& info : errorKinds())
        if (isAimable(info.kind))
            kinds.push_back(info.kind);
    return kinds;
}

// The examples as the worksheet draws them, for every kind it aims at and
// many seeds: every one has a result, and the result is right.
TEST(Worksheet, TheKeyIsRightForEveryAimedKindAndManySeeds)
{
    const std::vector<ErrorKind> kinds = aimableKinds();
    ASSERT_FALSE(kinds.empty());
    for (const ErrorKind kind : kinds) {
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            RandomGenerator random(seed);
            const ErrorKind aimed[] = {kind};
            for (const AimedExample& example :
                 drawAimedExamples(aimed, kWorksheetExamples, random)) {
                const std::optional<QString> result = exactResult(example);
                ASSERT_TRUE(result)
                    << "seed " << seed << ", " << keyLine(example, u"?"_s).toStdString();
                const QString line = keyLine(example, *result);
                EXPECT_EQ(keyLineFault(line), "")
                    << QString::fromUtf16(errorKindInfo(kind).name).toStdString() << ", seed "
                    << seed << ": " << line.toStdString();
            }
        }
    }
}

Worksheet plannedSheet(const QString& report, std::uint64_t seed)
{
    RandomGenerator random(seed);
    WorksheetPlan plan = planWorksheet(report, u"Аня Петрова"_s, kToday, random);
    EXPECT_TRUE(std::holds_alternative<Worksheet>(plan));
    return std::holds_alternative<Worksheet>(plan) ? std::get<Worksheet>(plan) : Worksheet{};
}

TEST(Worksheet, HoldsTheNameTheDateAndTwentyDifferentExamplesWithTheirKey)
{
    const Worksheet sheet = plannedSheet(kPointThreeTimes, 7);
    EXPECT_EQ(sheet.childName, u"Аня Петрова"_s);
    EXPECT_EQ(sheet.date, u"5 декабря 2003 г."_s);
    EXPECT_EQ(sheet.kinds, std::vector{ErrorKind::MisplacedPoint});
    ASSERT_EQ(sheet.examples.size(), std::size_t(kWorksheetExamples));
    static const QRegularExpression notation(u"^[0-9]+(,[0-9]+)? [+−×:] [0-9]+(,[0-9]+)?$"_s);
    QSet<QString> examples;
    for (const WorksheetExample& example : sheet.examples) {
        EXPECT_TRUE(notation.match(example.example).hasMatch()) << example.example.toStdString();
        EXPECT_EQ(example.keyLine(), example.example + u" = "_s + example.result);
        EXPECT_EQ(keyLineFault(example.keyLine()), "") << example.keyLine().toStdString();
        // Every product has two factors, a partial product and the answer.
        EXPECT_GE(example.workingRows, example.example.contains(u'×') ? 4 : 3);
        examples.insert(example.example);
    }
    EXPECT_EQ(examples.size(), kWorksheetExamples) << "an example came twice";

    // The same seed, the same page; another seed, another.
    const Worksheet again = plannedSheet(kPointThreeTimes, 7);
    const Worksheet other = plannedSheet(kPointThreeTimes, 8);
    const auto texts = [](const Worksheet& w) {
        QStringList lines;
        for (const WorksheetExample& example : w.examples)
            lines << example.keyLine();
        return lines;
    };
    EXPECT_EQ(texts(again), texts(sheet));
    EXPECT_NE(texts(other), texts(sheet));
}

// A parent who asks for a worksheet gets one on what went wrong even once;
// only a report without any mistake that examples can be aimed at has none.
TEST(Worksheet, AimsAtRareMistakesTooButNotAtWhatCannotBeAimedAt)
{
    const QString once =
        test::oneRunReport({wrongLine(u" .4"_s, u'*', u" .3"_s, u"1.2"_s, u" .12"_s)});
    EXPECT_EQ(plannedSheet(once, 1).kinds, std::vector{ErrorKind::MisplacedPoint});
    EXPECT_EQ(plannedSheet(once, 1).examples.size(), std::size_t(kWorksheetExamples));

    RandomGenerator random(1);
    const QString unanswered = test::oneRunReport(
        {wrongLine(u" 5.5"_s, u'+', u" 12.75"_s, u"ответ не дан"_s, u" 18.25"_s)});
    for (const QString& report : {unanswered, test::oneRunReport({}), QString()}) {
        EXPECT_TRUE(std::holds_alternative<NothingToPractise>(
            planWorksheet(report, u"Аня"_s, kToday, random)))
            << report.toStdString();
        EXPECT_TRUE(worksheetKinds(report, kToday).empty());
    }
    EXPECT_FALSE(nothingToPractiseText().isEmpty());
}

TEST(Worksheet, IsTheSetChildsElseTheAccounts)
{
    QTemporaryDir dir;
    const ProgramSettings settings(dir.filePath(u"cifernok.conf"_s));
    EXPECT_EQ(worksheetChildName(settings), accountChildName());
    ASSERT_TRUE(settings.setChildName(u"Вера"_s));
    EXPECT_EQ(worksheetChildName(settings), u"Вера"_s);
}

// The independent check itself catches wrong keys, so that its silence means
// something.
TEST(Worksheet, TheTestsOwnCheckCatchesAWrongKey)
{
    for (const QString& wrong :
         {u"12,5 + 3,125 = 15,635"_s, u"9,6 − 2,48 = 7,22"_s, u"0,4 × 0,3 = 1,2"_s,
          u"1 : 8 = 0,12"_s, u"1,5 − 2 = −0,4"_s, u"1 : 3 = 0,333333333333333"_s})
        EXPECT_NE(keyLineFault(wrong), "") << wrong.toStdString();
    for (const QString& right : {u"12,5 + 3,125 = 15,625"_s, u"9,6 − 2,48 = 7,12"_s,
                                 u"0,4 × 0,3 = 0,12"_s, u"1 : 8 = 0,125"_s, u"1,5 − 2 = −0,5"_s})
        EXPECT_EQ(keyLineFault(right), "") << right.toStdString();
}

} // namespace
} // namespace cifernok
