// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice_sheet.h"

#include "number_text.h"

namespace cifernok {
namespace {

// Fills the rows of an exercise sheet, either from given examples or through layOutSheet, and in
// both cases resets each row's sign, equals text, answer and visibility here so that no typed
// answer stays behind.
void renewRowParts(SheetRow& row, Operation operation)
{
    row.sign = signText(operation);
    row.equals = QStringLiteral("=");
    row.answer.clear();
    row.answerVisible = true;
}

} // namespace

RowOperations layOutPracticeSheet(std::span<const AimedExample> examples, ExerciseSheet& sheet)
{
    Q_ASSERT(!examples.empty());
    RowOperations operations{};
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        // The examples wrap round: with three, row 3 takes example 0 again and row 4 takes example
        // 1.
        const AimedExample& example = examples[i % examples.size()];
        SheetRow& row = sheet.rows[i];
        row.first = displayForm(example.operands.first);
        row.second = displayForm(example.operands.second);
        renewRowParts(row, example.operation);
        operations[i] = example.operation;
    }
    return operations;
}

Operation layOutAdditionAfterPractice(ExerciseSheet& sheet, const Clock& clock,
                                      RandomSource& random)
{
    const Operation operation = layOutSheet(Stage::Addition, sheet, clock, random);
    // Runs after layOutSheet because its returned operation gives the sign.
    for (SheetRow& row : sheet.rows)
        renewRowParts(row, operation);
    sheet.focusFirstAnswer = true;
    return operation;
}

} // namespace cifernok
