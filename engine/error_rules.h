// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error_kind.h"
#include "number_reading.h"
#include "stage.h"

#include <optional>

// The rules behind the kinds of error_kind.h, one each: every rule rebuilds
// the child's answer from the operands the way one mistaken procedure would
// and holds when that gives the answer. error_kind tries them in its order;
// each rule may rely on the answer being a number and wrong, nothing else.
namespace cifernok::rules {

// The rules work on numbers as number_reading.h reads them.
using exact::Decimal;
using exact::Exact;
using exact::Number;

struct Row
{
    Operation operation;
    Number first;
    Number second;
    Number answer;
    Number right;
};

// The first of the rules below that holds, in the order of the kinds: the
// named procedures, then the slips. The row's answer is wrong.
Diagnosis diagnose(const Row& row);

// The named procedures, in the order they are tried: the long division's
// (division_rules.cpp), the column layouts' (column_rules.cpp); each is also
// tried carried out in every place it applies, as a child who holds the
// misconception carries it out.
bool isSwappedOperands(const Row& row);
bool isQuotientZero(const Row& row);
bool isRemainderAfterPoint(const Row& row);
bool isUnshiftedPartialProduct(const Row& row);
bool isMisalignedColumns(const Row& row);
bool isSeparateParts(const Row& row);
bool isSubtractionWithoutBorrowing(const Row& row);
bool isMixedOperation(const Row& row);

// The right digits with the point elsewhere; nothing when the digits differ.
std::optional<PointShift> misplacedPoint(const Row& row);
bool isCutOrRounded(const Row& row);
// A carry or borrow lost only where the example's working has one, or every
// carry lost; one digit off elsewhere (carry_rules.cpp).
bool isCarryError(const Row& row);
bool isSlip(const Row& row);
bool isOneDigit(const Row& row);

} // namespace cifernok::rules
