// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/error_kinds_table.h"

#include "support/case_names.h"
#include <gtest/gtest.h>
#include <set>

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
    bool ruled;
    bool aimable;
    bool alternates = false;
    bool tellsTheWayOfThePoint = false;
};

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
    EXPECT_EQ(&row, &errorKindTable()[static_cast<std::size_t>(c.kind)]);
    EXPECT_EQ(row.kind, c.kind);
    ASSERT_NE(row.name, nullptr);
    ASSERT_NE(row.advice, nullptr);
    EXPECT_FALSE(QStringView(row.name).isEmpty());
    EXPECT_FALSE(QStringView(row.advice).isEmpty());
    EXPECT_EQ(errorKindInfo(c.kind).name, row.name);
    EXPECT_EQ(errorKindInfo(c.kind).advice, row.advice);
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
    std::set<ErrorKind> kinds;
    for (const KindCase& c : kCases)
        kinds.insert(c.kind);
    EXPECT_EQ(kinds.size(), kErrorKindCount);
    EXPECT_EQ(std::size(kCases), kErrorKindCount);
}

} // namespace
} // namespace cifernok
