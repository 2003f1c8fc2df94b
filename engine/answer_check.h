// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exercise_sheet.h"

#include <QString>
#include <functional>

namespace cifernok {

// What a verdict says as a whole; the windows choose how each looks.
enum class VerdictTone
{
    Solved, // no wrong row: the next sheet may come
    Errors, // at least one wrong row
};

struct Verdict
{
    qint16 errorCount = 0;
    QString messageText; // two lines joined by CR LF

    // Follows from the count, so a verdict cannot say both.
    VerdictTone tone() const { return errorCount == 0 ? VerdictTone::Solved : VerdictTone::Errors; }
};

// Receives each wrong row's first operand, sign, second operand, answer and
// right-result texts; the drill hands in the report log's appendWrongAnswer.
using WrongAnswerSink =
    std::function<void(const QString& first, const QString& sign, const QString& second,
                       const QString& answer, const QString& right)>;

// The right result of two operands read from their plain texts, as the
// report shows them; its text, not the float, is what an answer is compared
// with. A difference is rounded to thousandths, a half upward: that of two
// three-decimal numbers has no more, but the floating-point one does.
double rightResult(Operation operation, double a, double b);

// Judges all ten rows by the sheet's operation (not the rows' sign labels),
// reporting every wrong row in row order. The sheet is left as it is.
Verdict AnswerCheck(const ExerciseSheet& sheet, Operation operation, const WrongAnswerSink& report);
// The same for a sheet whose rows mix operations: each row is judged and
// reported by its own operation, again not by its sign label.
Verdict AnswerCheck(const ExerciseSheet& sheet, const RowOperations& operations,
                    const WrongAnswerSink& report);

// Writes every row's right result, without blank, into its answer. Rows whose
// operands show no number (between sheets) are left alone.
void fillInAnswers(ExerciseSheet& sheet, Operation operation);
void fillInAnswers(ExerciseSheet& sheet, const RowOperations& operations);

} // namespace cifernok
