// SPDX-License-Identifier: GPL-3.0-or-later

#include "class_worksheets.h"

#include <QStringList>

namespace cifernok {

using namespace Qt::Literals::StringLiterals;

// Plans a worksheet for each child in turn and collects the children who get none, with the
// reason. A copy's problem is checked first, so reportText is not called for an unread copy;
// otherwise planWorksheet decides from the text. leftOutText then puts the second list into one
// line.
ClassWorksheets planClassWorksheets(const std::vector<ClassChild>& children, const Clock& clock,
                                    RandomSource& random)
{
    ClassWorksheets planned;
    for (const ClassChild& child : children) {
        if (!child.problem.isEmpty()) {
            planned.leftOut.push_back({child.name, child.problem});
            continue;
        }
        WorksheetPlan plan = planWorksheet(child.reportText(), child.name, clock, random);
        // Any outcome but a Worksheet means there is nothing to aim at.
        if (auto* sheet = std::get_if<Worksheet>(&plan))
            planned.sheets.push_back(std::move(*sheet));
        else
            planned.leftOut.push_back({child.name, nothingToPractiseText()});
    }
    return planned;
}

QString leftOutText(const std::vector<LeftOut>& leftOut)
{
    if (leftOut.empty())
        return {};
    QStringList children;
    for (const LeftOut& child : leftOut)
        children << child.name + u" ("_s + child.reason + u')';
    return u"без листа: "_s + children.join(u", "_s);
}

} // namespace cifernok
