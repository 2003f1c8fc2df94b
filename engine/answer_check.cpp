#include "answer_check.h"

#include "number_text.h"

#include <cmath>
#include <optional>

namespace cifernok {
namespace {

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

// The right result is computed from the operands' plain texts, as the report
// shows them, and written back as text: that text, not the float, is what an
// answer is compared with.
std::optional<RowTexts> readRow(const SheetRow& row, const QString& sign)
{
    const std::optional<double> first = readDisplayForm(row.first);
    const std::optional<double> second = readDisplayForm(row.second);
    if (!first || !second)
        return std::nullopt;
    RowTexts texts{operandText(*first), operandText(*second), {}};
    const double a = readNumber(texts.first);
    const double b = readNumber(texts.second);
    double right = 0.0;
    if (sign == u"+")
        right = a + b;
    else if (sign == u"-")
        right = std::floor(a * 1000 - b * 1000 + 0.5) / 1000;
    else if (sign == u"*")
        right = a * b;
    else if (sign == u":")
        right = a / b;
    texts.right = commasToPoints(plainForm(right));
    return texts;
}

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

} // namespace

Verdict AnswerCheck(const ExerciseSheet& sheet, const QString& sign, const WrongAnswerSink& report)
{
    Verdict verdict;
    for (const SheetRow& row : sheet.rows) {
        // Operands are always shown while the submit button can be pressed;
        // a row without them would be the sheet's fault, not the child's.
        const std::optional<RowTexts> texts = readRow(row, sign);
        if (!texts)
            continue;
        QString answer = commasToPoints(row.answer);
        if (answer.isEmpty())
            answer = QStringLiteral("ответ не дан");
        if (readNumber(answer) != readNumber(texts->right)) {
            if (report)
                report(texts->first, sign, texts->second, answer, texts->right);
            ++verdict.errorCount;
        }
    }
    if (verdict.errorCount == 0) {
        verdict.messageText = QStringLiteral(
            "Все примеры решены правильно.\r\nТы допушен к решению следующих примеров.");
    } else {
        verdict.messageText = errorMessage(verdict.errorCount);
    }
    return verdict;
}

void fillInAnswers(ExerciseSheet& sheet, const QString& sign)
{
    for (SheetRow& row : sheet.rows) {
        if (const std::optional<RowTexts> texts = readRow(row, sign))
            row.answer = texts->right.trimmed();
    }
}

} // namespace cifernok
