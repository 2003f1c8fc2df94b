// SPDX-License-Identifier: GPL-3.0-or-later

#include "answer_check.h"

#include "number_text.h"

#include <cmath>
#include <optional>
#include <utility>

namespace cifernok {
namespace {

// Judges a sheet's rows against results worked out afresh from the operands shown, and can write
// those results in as answers. Checking and filling in both go through readRow, so they agree on
// what is right and both pass over a row whose operands show no number. The overloads taking one
// operation spread it over the rows and hand on to the per-row ones. No state is kept between
// calls.
struct RowTexts
{
    QString first;
    QString second;
    QString right;
};

QString operandText(double operand)
{
    return commasToPoints(plainForm(operand));
}

// The operands go from display form to plain text and back to numbers before the calculation, so
// the result belongs to the very texts a report shows. Both must be readable, or there is no
// result at all.
std::optional<RowTexts> readRow(const SheetRow& row, Operation operation)
{
    const std::optional<double> first = readDisplayForm(row.first);
    const std::optional<double> second = readDisplayForm(row.second);
    if (!first || !second)
        return std::nullopt;
    RowTexts texts{operandText(*first), operandText(*second), {}};
    const double right = rightResult(operation, readNumber(texts.first), readNumber(texts.second));
    texts.right = commasToPoints(plainForm(right));
    return texts;
}

// Russian endings follow the count: 1 takes "а" and "ка", 3 takes "ы" and "ки", 7 keeps the
// defaults "о" and "ок". This split holds for a sheet's ten rows; 21 would need the singular
// again.
QString errorMessage(qint16 errorCount)
{
    QString e1 = QStringLiteral("о");
    QString e2 = QStringLiteral("ок");
    if (errorCount == 1) {
        e1 = QStringLiteral("а");
        e2 = QStringLiteral("ка");
    } else if (errorCount >= 2 && errorCount <= 4) {
        e1 = QStringLiteral("ы");
        e2 = QStringLiteral("ки");
    }
    // The blank before the count is plainForm's own.
    return QStringLiteral("Допушен") + e1 + plainForm(errorCount) + QStringLiteral(" ошиб") + e2 +
           QStringLiteral(".\r\nПроверяйте примеры и исправляйте ошибки.");
}

RowOperations everyRow(Operation operation)
{
    RowOperations operations;
    operations.fill(operation);
    return operations;
}

} // namespace

// For 0.3 less 0.1 the bare difference is 0.19999999999999998; here 300 - 100 + 0.5 is floored to
// 200 and gives 0.2.
double rightResult(Operation operation, double a, double b)
{
    switch (operation) {
    case Operation::Addition:
        return a + b;
    case Operation::Subtraction:
        // Rounded to thousandths, a half upward: the difference of two
        // three-decimal numbers has no more, but the floating-point one does.
        return std::floor(a * 1000 - b * 1000 + 0.5) / 1000;
    case Operation::Multiplication:
        return a * b;
    case Operation::Division:
        return a / b;
    }
    // Only a cast from a number that names no operation gets here.
    Q_ASSERT_X(false, "rightResult", "not an operation");
    return 0.0;
}

Verdict AnswerCheck(const ExerciseSheet& sheet, Operation operation)
{
    return AnswerCheck(sheet, everyRow(operation));
}

Verdict AnswerCheck(const ExerciseSheet& sheet, const RowOperations& operations)
{
    Verdict verdict;
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const SheetRow& row = sheet.rows[i];
        const Operation operation = operations[i];
        // Operands are always shown while the submit button can be pressed;
        // a row without them would be the sheet's fault, not the child's.
        std::optional<RowTexts> texts = readRow(row, operation);
        if (!texts)
            continue;
        QString answer = commasToPoints(row.answer);
        if (answer.isEmpty())
            answer = QStringLiteral("ответ не дан");
        // Numbers are compared, not spellings, and the right one is read back from its text so
        // that digits the text drops cannot fail an answer.
        if (readNumber(answer) != readNumber(texts->right)) {
            verdict.wrongAnswers.push_back({std::move(texts->first), operation,
                                            std::move(texts->second), std::move(answer),
                                            std::move(texts->right)});
        }
    }
    if (verdict.wrongAnswers.empty()) {
        verdict.messageText = QStringLiteral(
            "Все примеры решены правильно.\r\nТы допушен к решению следующих примеров.");
    } else {
        verdict.messageText = errorMessage(verdict.errorCount());
    }
    return verdict;
}

void fillInAnswers(ExerciseSheet& sheet, Operation operation)
{
    fillInAnswers(sheet, everyRow(operation));
}

void fillInAnswers(ExerciseSheet& sheet, const RowOperations& operations)
{
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        SheetRow& row = sheet.rows[i];
        // The typed answer is overwritten; trimming takes off the blank plainForm puts in front.
        if (const std::optional<RowTexts> texts = readRow(row, operations[i]))
            row.answer = texts->right.trimmed();
    }
}

} // namespace cifernok
