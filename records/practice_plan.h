// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/error_kind.h"

#include <QDate>
#include <QStringView>
#include <vector>

namespace cifernok {

struct ReportTally;

// Which of the child's own mistakes "работа над ошибками" aims at: the kinds
// that can be aimed at (isAimable) with at least kPracticeThreshold wrong
// answers on the normal sheets of the runs started in the kPracticeDays days
// up to today, most frequent first, at most two. Nothing when no kind comes
// back that often: then there is nothing to practise.
inline constexpr qsizetype kPracticeThreshold = 3;
inline constexpr int kPracticeDays = 30;

std::vector<ErrorKind> practiceKinds(QStringView reportText, QDate today);
// The same of a report's tally, for a caller that has one.
std::vector<ErrorKind> practiceKinds(const ReportTally& tally, QDate today);

} // namespace cifernok
