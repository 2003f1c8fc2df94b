// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/error_kinds_table.h"

#include "support/case_names.h"
#include <gtest/gtest.h>
#include <set>
#include <string_view>
#include <vector>

namespace cifernok {
namespace {

using test::PrintTo;

// What each kind's row must hold: a rule unless the kind is told before any
// rule is tried or by none holding, and the aimed parts together or none.
// Only a misplaced point has advice by the way it went.
struct KindCase
{
    const char* name;
    ErrorKind kind;
    // Compared with whether the row has a rule at all. It is false for NoAnswer, NotANumber and
    // Other.
    bool ruled;
    // One flag stands for the row's recipe, fallback and misconceived, and for what isAimable
    // answers, so a row holding only some of them fails whichever value stands here.
    bool aimable;
    bool alternates = false;
    bool tellsTheWayOfThePoint = false;
};

// The values are positional, so MisplacedPoint has to spell out false for alternates to reach its
// last flag. The order of the cases is free, since each row is looked up by its kind.
constexpr KindCase kCases[] = {
    {"NoAnswer", ErrorKind::NoAnswer, false, false},
    {"NotANumber", ErrorKind::NotANumber, false, false},
    {"SwappedOperands", ErrorKind::SwappedOperands, true, true},
    {"QuotientZero", ErrorKind::QuotientZero, true, true},
    {"RemainderAfterPoint", ErrorKind::RemainderAfterPoint, true, true},
    {"UnshiftedPartialProduct", ErrorKind::UnshiftedPartialProduct, true, true},
    {"MisalignedColumns", ErrorKind::MisalignedColumns, true, true},
    {"SeparateParts", ErrorKind::SeparateParts, true, true},
    {"SubtractionWithoutBorrowing", ErrorKind::SubtractionWithoutBorrowing, true, true},
    {"MixedOperation", ErrorKind::MixedOperation, true, true, true},
    {"MisplacedPoint", ErrorKind::MisplacedPoint, true, true, false, true},
    {"CutOrRounded", ErrorKind::CutOrRounded, true, true},
    {"CarryError", ErrorKind::CarryError, true, true},
    {"Slip", ErrorKind::Slip, true, false},
    {"OneDigit", ErrorKind::OneDigit, true, false},
    {"Other", ErrorKind::Other, false, false},
};

class KindRow : public testing::TestWithParam<KindCase>
{
};

TEST_P(KindRow, IsCompleteAndStandsAtItsKind)
{
    const KindCase& c = GetParam();
    const ErrorKindRow& row = errorKindRow(c.kind);
    // Addresses are compared, so the lookup has to return the table's own element, and the
    // element's index has to be the numeric value of the kind.
    EXPECT_EQ(&row, &errorKindTable()[static_cast<std::size_t>(c.kind)]);
    // The address check passes even when two rows have changed places in the table; the kind
    // written in the row is what shows the mix-up.
    EXPECT_EQ(row.kind, c.kind);
    // The assertions end the case at a missing text, so the checks below do not report the same
    // gap again.
    ASSERT_NE(row.name, nullptr);
    ASSERT_NE(row.advice, nullptr);
    EXPECT_FALSE(QStringView(row.name).isEmpty());
    EXPECT_FALSE(QStringView(row.advice).isEmpty());
    EXPECT_EQ(errorKindInfo(c.kind).name, row.name);
    EXPECT_EQ(errorKindInfo(c.kind).advice, row.advice);
    // From here on each line compares two booleans, so a part that is present where it should be
    // absent fails just as a missing one does.
    EXPECT_EQ(row.adviceByWay != nullptr, c.tellsTheWayOfThePoint);
    EXPECT_EQ(row.rule != nullptr, c.ruled);
    EXPECT_EQ(row.recipe != nullptr, c.aimable);
    EXPECT_EQ(row.fallback != nullptr, c.aimable);
    EXPECT_EQ(row.misconceived != nullptr, c.aimable);
    EXPECT_EQ(row.alternatesRows, c.alternates);
    EXPECT_EQ(isAimable(c.kind), c.aimable);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindRow, testing::ValuesIn(kCases), test::byName);

TEST(KindRows, EveryKindHasACase)
{
    // The set drops repeats and the array length does not, so both sizes are needed. With sixteen
    // kinds, leaving one out and listing another twice keeps the length at 16 but brings the set
    // down to 15.
    std::set<ErrorKind> kinds;
    for (const KindCase& c : kCases)
        kinds.insert(c.kind);
    EXPECT_EQ(kinds.size(), kErrorKindCount);
    EXPECT_EQ(std::size(kCases), kErrorKindCount);
}

// Each advice read beside an example of its kind: the answer is named that
// kind, and the advice it gets speaks of what the child did there.
struct AdviceCase
{
    const char* name;
    // Operands and the right result are written with a leading space and no zero before the point,
    // as in " .4", while the answer stands as a child would enter it, as in "0.67", or is not a
    // number at all.
    const char16_t* first;
    Operation operation;
    const char16_t* second;
    const char16_t* answer;
    const char16_t* right;
    ErrorKind kind;
    const char16_t* says;               // a part of the advice
    const char16_t* saysNot = u"";      // what it must not say here
    // Null means that the kind's own name is expected. Only BorrowLost sets it.
    const char16_t* kindName = nullptr; // where the name is not the kind's own
};

// Each wrong answer follows from one particular mistake. SeparatePartsOfASum adds 3 + 1 and 4 + 25
// to get 4.29; SubtractionWithoutBorrowing takes 5 - 2 and then 7 - 3 to get 3.4;
// RemainderAfterPoint halves 4.7 to 2.3 and writes the remainder 1 after it, 2.31.
// UnshiftedPartialProduct adds 96 + 32 = 128 in place of 96 + 320 = 416. A changed number may fit
// another kind, so work the mistake through again before editing a case.
constexpr AdviceCase kAdviceCases[] = {
    {"NoAnswer", u" 5.5", Operation::Addition, u" 12.75", u"ответ не дан", u" 18.25",
     ErrorKind::NoAnswer, u"не оставляет пустых строк"},
    {"NotANumber", u" 12.5", Operation::Subtraction, u" 3.25", u"девять", u" 9.25",
     ErrorKind::NotANumber, u"только цифры и одну запятую"},
    {"SwappedOperands", u" 2", Operation::Division, u" 8", u"4", u" .25",
     ErrorKind::SwappedOperands, u"делимое всегда стоит первым"},
    {"QuotientZero", u" 8.16", Operation::Division, u" 4", u"2.4", u" 2.04",
     ErrorKind::QuotientZero, u"в частном пишут ноль"},
    {"RemainderAfterPoint", u" 4.7", Operation::Division, u" 2", u"2.31", u" 2.35",
     ErrorKind::RemainderAfterPoint, u"ставит в частном запятую, дописывает к остатку ноль"},
    {"UnshiftedPartialProduct", u" 3.2", Operation::Multiplication, u" 1.3", u"1.28", u" 4.16",
     ErrorKind::UnshiftedPartialProduct, u"под той цифрой множителя, на которую умножали",
     u"на один разряд левее"},
    {"MisalignedColumns", u" 4.15", Operation::Addition, u" .1", u"4.16", u" 4.25",
     ErrorKind::MisalignedColumns, u"запятая под запятой"},
    {"SeparatePartsOfASum", u" 3.4", Operation::Addition, u" 1.25", u"4.29", u" 4.65",
     ErrorKind::SeparateParts, u"не складывают порознь", u"переносят через запятую"},
    {"SeparatePartsOfADifference", u" 5.45", Operation::Subtraction, u" 2.3", u"3.42", u" 3.15",
     ErrorKind::SeparateParts, u"занимает единицу у целой части"},
    {"SeparatePartsOfAProduct", u" 2.2", Operation::Multiplication, u" 1.4", u"2.8", u" 3.08",
     ErrorKind::SeparateParts, u"умножает множители как целые числа", u"столбик запятая"},
    {"SeparatePartsOfAQuotient", u" 6.4", Operation::Division, u" 4", u"1.1", u" 1.6",
     ErrorKind::SeparateParts, u"делит уголком"},
    {"SubtractionWithoutBorrowing", u" 5.3", Operation::Subtraction, u" 2.7", u"3.4", u" 2.6",
     ErrorKind::SubtractionWithoutBorrowing,
     u"занимает единицу у соседнего разряда слева (тот "
     u"становится на единицу меньше)"},
    {"MissingPlacesOfTheMinuend", u" 5", Operation::Subtraction, u" 2.7", u"3.7", u" 2.3",
     ErrorKind::SubtractionWithoutBorrowing, u"после запятой в уменьшаемом он дописывает нулями"},
    {"MixedOperation", u" 3.5", Operation::Addition, u" 2", u"7", u" 5.5",
     ErrorKind::MixedOperation, u"называет вслух действие"},
    {"MisplacedPoint", u" 123.456", Operation::Addition, u" 78.9", u"2023.56", u" 202.356",
     ErrorKind::MisplacedPoint, u"сколько знаков после запятой должно быть"},
    {"PointAsInAddition", u" 1.5", Operation::Multiplication, u" 2.5", u"37.5", u" 3.75",
     ErrorKind::MisplacedPoint, u"как при сложении"},
    {"PointOfOneFactor", u" 1.25", Operation::Multiplication, u" 1.5", u"187.5", u" 1.875",
     ErrorKind::MisplacedPoint, u"у обоих множителей вместе"},
    {"PointLeftOut", u" 1.25", Operation::Multiplication, u" 1.5", u"1875", u" 1.875",
     ErrorKind::MisplacedPoint, u"отделяет запятой столько знаков справа"},
    {"DivisorPointIgnored", u" 4.8", Operation::Division, u" .4", u"1.2", u" 12",
     ErrorKind::MisplacedPoint, u"чтобы делитель стал целым"},
    {"ZerosWrittenAfter", u" 3.45", Operation::Multiplication, u" 10", u"3.450", u" 34.5",
     ErrorKind::MisplacedPoint, u"сколько нулей в множителе"},
    {"Rounded", u" 2", Operation::Division, u" 3", u"0.67", u" .666666666666667",
     ErrorKind::CutOrRounded, u"не округляет", u"Ответ не дописан"},
    {"CarryLost", u" 123.456", Operation::Addition, u" 78.9", u"201.356", u" 202.356",
     ErrorKind::CarryError, u"перенос", u"заём"},
    {"BorrowLost", u" 52.3", Operation::Subtraction, u" 7.8", u"54.5", u" 44.5",
     ErrorKind::CarryError, u"заём", u"перенос", u"ошибка при заёме"},
    {"Slip", u" 12.5", Operation::Addition, u" 3.25", u"15.57", u" 15.75", ErrorKind::Slip,
     u"Похоже, посчитано верно"},
    {"OneDigit", u" 3.4", Operation::Addition, u" 2.5", u"5.6", u" 5.9", ErrorKind::OneDigit,
     u"таблицы сложения и умножения"},
    {"Other", u" 3.4", Operation::Addition, u" 2.5", u"17.23", u" 5.9", ErrorKind::Other,
     u"Разберите эти примеры", u"этот пример"},
};

class AdviceOfAnExample : public testing::TestWithParam<AdviceCase>
{
};

TEST_P(AdviceOfAnExample, SpeaksOfWhatTheChildDid)
{
    const AdviceCase& c = GetParam();
    // The braces fill the argument in order: first operand, operation, second operand, the child's
    // answer, the right result.
    const Diagnosis diagnosis =
        diagnoseWrongAnswer({c.first, c.operation, c.second, c.answer, c.right});
    // Under another kind the advice would be a different text, and the checks below would only add
    // noise.
    ASSERT_EQ(diagnosis.kind, c.kind);
    // The whole diagnosis is passed on, not just its kind, because the advice on a misplaced point
    // also depends on the way the point went.
    const QString advice = QString::fromUtf16(adviceFor(diagnosis, c.operation));
    EXPECT_TRUE(advice.contains(QString::fromUtf16(c.says))) << advice.toStdString();
    // Every text contains the empty one, so without this guard a case that forbids nothing would
    // fail.
    if (!QStringView(c.saysNot).isEmpty()) {
        EXPECT_FALSE(advice.contains(QString::fromUtf16(c.saysNot))) << advice.toStdString();
    }
    // Wrapping both sides in QStringView compares the characters, not the addresses of the
    // literals.
    EXPECT_EQ(QStringView(kindName(c.kind, c.operation)),
              QStringView(c.kindName ? c.kindName : errorKindInfo(c.kind).name));
}

// The prefix Kinds can serve twice because googletest joins it with the fixture's name, which
// differs.
INSTANTIATE_TEST_SUITE_P(Kinds, AdviceOfAnExample, testing::ValuesIn(kAdviceCases), test::byName);

// Every advice, in every operation and for every way of a point, speaks to
// the parent of the child.
TEST(KindRows, EveryAdviceSpeaksToTheParent)
{
    // The views copy nothing, so the advice texts must outlive the loops that collect them, and
    // each call must return a text, not null.
    std::vector<std::u16string_view> texts;
    for (const ErrorKindRow& row : errorKindTable()) {
        // The index is cast to the enum, so the operations must be numbered from 0 without gaps;
        // the same holds for the ways of the point below.
        for (std::size_t operation = 0; operation < kOperationCount; ++operation)
            texts.emplace_back(kindAdvice(row.kind, Operation(operation)));
        // Each kind is tried with each way, including kinds that have no advice by way, which must
        // still yield a text.
        for (std::size_t way = 0; way < kPointShiftCount; ++way)
            texts.emplace_back(adviceFor({row.kind, PointShift(way)}));
    }
    // The stem matches the word in its different cases, such as "ребёнок" and "ребёнку". The
    // search is exact: a capital letter, or "е" in place of "ё", does not count.
    for (const std::u16string_view text : texts)
        EXPECT_NE(text.find(u"ребён"), std::u16string_view::npos)
            << QString::fromUtf16(text.data(), qsizetype(text.size())).toStdString();
}

// Only the carry reads otherwise in one operation, and only there.
TEST(KindRows, TheCarryIsABorrowInSubtractionAlone)
{
    for (const ErrorKindRow& row : errorKindTable()) {
        for (std::size_t operation = 0; operation < kOperationCount; ++operation) {
            const bool borrow =
                row.kind == ErrorKind::CarryError && Operation(operation) == Operation::Subtraction;
            // One equality checks both directions: the carry in subtraction must differ from the
            // row's name, and each other pair must keep it. The borrow's actual wording is checked
            // by the BorrowLost example.
            EXPECT_EQ(kindName(row.kind, Operation(operation)) != row.name, borrow)
                << int(row.kind) << " " << operation;
        }
    }
}

} // namespace
} // namespace cifernok
