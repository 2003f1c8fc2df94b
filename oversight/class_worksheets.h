// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/worksheet.h"

#include <QString>
#include <functional>
#include <vector>

namespace cifernok {

class Clock;
class RandomSource;

// The worksheets of many children in one go, as a teacher prints them for a
// class: each child's own, aimed at that child's kinds as the one child's
// worksheet is (planWorksheet), and which children got none and why.

// A child as the overview knows it: the name its row shows, why its copy
// could not be read (empty when it could), and its report's text as the
// report window shows it, read only for a child whose copy could be.
struct ClassChild
{
    QString name;
    QString problem;
    std::function<QString()> reportText;
};

struct LeftOut
{
    QString name;
    QString reason;
};

struct ClassWorksheets
{
    // In the children's order.
    std::vector<Worksheet> sheets;
    std::vector<LeftOut> leftOut;
};

// One worksheet a child, dated today, in the order given; a child whose copy
// is unread or holds nothing to aim at is left out with the reason.
ClassWorksheets planClassWorksheets(const std::vector<ClassChild>& children, const Clock& clock,
                                    RandomSource& random);

// Who got no worksheet, for the teacher: "без листа: Борис (…), Вера (…)";
// empty when everyone got one.
QString leftOutText(const std::vector<LeftOut>& leftOut);

} // namespace cifernok
