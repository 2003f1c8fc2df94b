// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_files.h"

#include "platform/text_file.h"
#include "records/report_lines.h"
#include "records/report_summary.h"
#include "ui/parent/summary_document.h"

#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// A report as the report window shows it, grown run by run to the size in
// bytes its file would have: a start, twenty wrong answers of every kind on
// all four sheets, a calculator, a fast-stage note, the exit.
const QString& reportOf(qsizetype megabytes)
{
    static std::map<qsizetype, QString> made;
    QString& text = made[megabytes];
    if (!text.isEmpty())
        return text;
    const QStringList wrong{
        u"123.456    + 78.9     200.356        202.356"_s,
        u"5.5        + 12.75    ответ не дан   18.25"_s,
        u"4.15       + .1       4.16           4.25"_s,
        u"123.456    + 78.9     2023.56        202.356"_s,
        u"52.3       - 7.8      54.5           44.5"_s,
        u"12         - .1       11             11.9"_s,
        u"3.5        * 2        5.5            7"_s,
        u"1.25       * 1.5      1.8            1.875"_s,
        u"7.25       * 4        27             29"_s,
        u"10         : 3        3.33           3.33333333333333"_s,
        u"123456.7891: .5       246913.578     246913.5782"_s,
        u"12.125     + 399.999  1234567890123  412.124"_s,
    };
    const qsizetype target = megabytes * 1024 * 1024;
    for (int day = 1; text.size() < target; day = day % 28 + 1) {
        text +=
            u"\nЗапуск программы  "_s + QString::number(day) + u" декабря 2003 г. в 16:02:11\n\n"_s;
        for (int i = 0; i < 20; ++i)
            text += wrong[(day + i) % wrong.size()] + u'\n';
        text += u"\nОбнаружена попытка обмана !!! в 16:10:05\n"
                u"При решении примеров используется калькулятор\n\n"
                u"Калькулятор закрыт в 16:12:40\n\n"
                u"Обнаружена попытка обмана !!!\nПри решении примеров на умножение\n"
                u"использовался калькулятор\n\n"
                u"Все примеры решены правильно в 16:31:40\n\n"
                u"Выход из программы в 16:31:50\n\n"
                u"--------------------------------------------------\n"_s;
    }
    return text;
}

// The bare walk over the lines, which any reading of the report must make.
void BM_reportLineWalkBaseline(benchmark::State& state)
{
    const QString& text = reportOf(state.range(0));
    for (auto _ : state) {
        qsizetype lines = 0;
        for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetLabel(std::to_string(state.range(0)) + " MB report");
}
BENCHMARK(BM_reportLineWalkBaseline)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_summarizeReport(benchmark::State& state)
{
    const QString& text = reportOf(state.range(0));
    for (auto _ : state) {
        const ReportSummary summary = summarizeReport(text);
        benchmark::DoNotOptimize(summary.wrongAnswers);
    }
    state.SetLabel(std::to_string(state.range(0)) + " MB report");
}
// Segments of a large report are read side by side: the time is the wall's,
// the CPU time the whole process's.
BENCHMARK(BM_summarizeReport)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The summary as the report window's snapshot makes it: from the lines the
// password found, read from the file a part at a time.
void BM_summarizeReportLines(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Setuplit.log"_s);
    if (!writeBytes(path, toWindows1251(reportOf(state.range(0))))) {
        state.SkipWithError("no report file");
        return;
    }
    const auto lines = std::make_shared<const ReportLines>(ReportLines::read(path));
    for (auto _ : state) {
        const ReportSummary summary = summarizeReport(lines);
        benchmark::DoNotOptimize(summary.wrongAnswers);
    }
    state.SetLabel(std::to_string(state.range(0)) + " MB report");
}
BENCHMARK(BM_summarizeReportLines)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// What opening the summary window computes before it shows: the summary and
// the text of its tables.
void BM_summaryWindowText(benchmark::State& state)
{
    const QString& text = reportOf(state.range(0));
    for (auto _ : state) {
        const QString html = summaryHtml(summarizeReport(text));
        benchmark::DoNotOptimize(html.size());
    }
    state.SetLabel(std::to_string(state.range(0)) + " MB report");
}
BENCHMARK(BM_summaryWindowText)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
} // namespace cifernok
