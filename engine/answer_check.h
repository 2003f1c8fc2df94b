// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error_kind.h"
#include "exercise_sheet.h"

#include <QString>
#include <vector>

namespace cifernok {

// What a verdict says as a whole; the windows choose how each looks.
enum class VerdictTone
{
    Solved, // no wrong row: the next sheet may come
    Errors, // at least one wrong row
};

// One wrong row as the report keeps it (WrongAnswerTexts), holding the texts
// the check made of it.
struct WrongAnswer
{
    QString first;
    Operation operation;
    QString second;
    QString answer; // as typed, commas made points, or "ответ не дан"
    QString right;

    WrongAnswerTexts texts() const { return {first, operation, second, answer, right}; }
    bool operator==(const WrongAnswer&) const = default;
};

struct Verdict
{
    std::vector<WrongAnswer> wrongAnswers; // in row order
    QString messageText;                   // two lines joined by CR LF

    qint16 errorCount() const { return qint16(wrongAnswers.size()); }
    // Follows from the count, so a verdict cannot say both.
    VerdictTone tone() const
    {
        return wrongAnswers.empty() ? VerdictTone::Solved : VerdictTone::Errors;
    }
};

// The right result of two operands read from their plain texts, as the
// report shows them; its text, not the float, is what an answer is compared
// with. A difference is rounded to thousandths, a half upward: that of two
// three-decimal numbers has no more, but the floating-point one does.
double rightResult(Operation operation, double a, double b);

// Judges all ten rows by the sheet's operation (not the rows' sign labels);
// the verdict holds every wrong row. The sheet is left as it is.
[[nodiscard]] Verdict AnswerCheck(const ExerciseSheet& sheet, Operation operation);
// The same for a sheet whose rows mix operations: each row is judged, and
// kept, by its own operation, again not by its sign label.
[[nodiscard]] Verdict AnswerCheck(const ExerciseSheet& sheet, const RowOperations& operations);

// Writes every row's right result, without blank, into its answer. Rows whose
// operands show no number (between sheets) are left alone.
void fillInAnswers(ExerciseSheet& sheet, Operation operation);
void fillInAnswers(ExerciseSheet& sheet, const RowOperations& operations);

} // namespace cifernok
