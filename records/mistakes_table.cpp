// SPDX-License-Identifier: GPL-3.0-or-later

#include "mistakes_table.h"

#include "parent_notation.h"
#include "report_runs.h"

namespace cifernok {
namespace {

struct Mistake
{
    qsizetype run = 0;
    QStringList columns; // from the example on
};

QString isoDate(const ReportRun& run)
{
    if (!run.started)
        return {};
    const QDate date = run.date.day();
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// The sheet a wrong answer was made on: a practice's answers are apart
// from the four sheets', which a table of all of them would otherwise mix.
QString sheetName(Operation operation, bool practice)
{
    return practice ? QStringLiteral("работа над ошибками") : operationName(operation);
}

} // namespace

QStringList mistakesHeader()
{
    return {QStringLiteral("Дата"),  QStringLiteral("Время запуска"), QStringLiteral("Пример"),
            QStringLiteral("Ответ"), QStringLiteral("Верно"),         QStringLiteral("Вид ошибки"),
            QStringLiteral("Лист")};
}

std::vector<QStringList> mistakesTable(QStringView reportText)
{
    // A run's date is known only once its start record has been read, and a
    // wrong answer before any start belongs to a run the reader makes for
    // it: the runs are looked up after the whole text.
    std::vector<Mistake> mistakes;
    const auto adder = [&mistakes](bool practice) {
        return [&mistakes, practice](qsizetype run, const WrongAnswerReading& read) {
            const WrongAnswerTexts& row = read.texts();
            mistakes.push_back(
                {run,
                 {parentExample(row), parentAnswer(row.answer), parentNumber(row.right),
                  QString::fromUtf16(kindName(read.diagnosis().kind, row.operation)),
                  sheetName(row.operation, practice)}});
        };
    };
    // Every wrong answer of the report, those of the practice sheets too, in
    // the order of the report.
    const ReportRuns runs = readReportRuns(reportText, adder(false), adder(true));

    std::vector<QStringList> table{mistakesHeader()};
    table.reserve(mistakes.size() + 1);
    for (Mistake& mistake : mistakes) {
        const bool known = mistake.run >= 0 && mistake.run < qsizetype(runs.runs.size());
        const ReportRun* run = known ? &runs.runs[std::size_t(mistake.run)] : nullptr;
        QStringList row{run ? isoDate(*run) : QString(), run ? run->startTime.text() : QString()};
        row += std::move(mistake.columns);
        table.push_back(std::move(row));
    }
    return table;
}

} // namespace cifernok
