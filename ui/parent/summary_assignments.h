// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/assignment_status.h"

#include <QString>
#include <vector>

namespace cifernok {

// The words that tell one of the teacher's assignments in the summary, on
// the screen and on paper alike, from the runs it was shown among.

// When its first sheet was laid out: "1 декабря 2003 г. 16:02:12".
QString assignmentBegunText(const AssignmentShown& shown, const std::vector<ReportRun>& runs);
// When it was done, in the same words; "не выполнено" until then.
QString assignmentDoneText(const AssignmentShown& shown, const std::vector<ReportRun>& runs);
// What heads its wrong answers, in the words of its record: "Задание
// учителя: ошибка при переносе, запятая не на месте".
QString assignmentHeading(const AssignmentShown& shown);
// "Начато: 1 декабря 2003 г. 16:02:12; выполнено: 2 декабря 2003 г.
// 16:09:30." or "…; не выполнено."
QString assignmentWhenText(const AssignmentShown& shown, const std::vector<ReportRun>& runs);

} // namespace cifernok
