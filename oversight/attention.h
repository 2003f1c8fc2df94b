// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/child_overview.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace cifernok {

// Which children the teacher should look at first, and why. The rule is the
// teacher's policy, not a count: its bounds are named here, once.

// No start in the kQuietDays days up to the reader's now.
inline constexpr int kQuietDays = 7;
// The month's most frequent kind (ChildRow::commonKindLastMonth, the 30 days up to the
// reader's now) back at least this many times.
inline constexpr qsizetype kRepeatedKindCount = 3;

// The reasons, in the order the cell tells them.
enum class AttentionReason
{
    NoCopy,       // a child of the class's list who sent no copy: nothing is known
    Unread,       // the report could not be read: nothing else is known
    Quiet,        // no start in kQuietDays days
    RepeatedKind, // the month's kind kRepeatedKindCount times or more
    Calculator,   // the calculator noticed during a drill
    FastStages,   // stages finished suspiciously fast
    WrongClock,   // a start or a copy in the future
};

// Every reason the row gives, by the reader's clock now. The row of a
// listed child without a copy (isNoCopyFolder) gives only NoCopy. A row
// whose report was not read gives no reason its report would: only Unread,
// and a wrong clock its copy time shows. A start within kQuietDays days before now, to
// the minute, is a recent one.
std::vector<AttentionReason> attentionReasons(const ChildRow& row, const QDateTime& now);

// The reasons in words, as the overview's "Внимание" cell and its CSV column
// say them: "Нет запусков за 7 дней; калькулятор: 2"; empty for none. The
// row without a copy says "нет копии" as the list's rows say it.
QString attentionText(const ChildRow& row, const std::vector<AttentionReason>& reasons);

} // namespace cifernok
