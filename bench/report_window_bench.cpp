// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_files.h"

#include "platform/data_directory.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/report_lines.h"
#include "records/report_log.h"
#include "ui/desktop/message_box.h"
#include "ui/windows/form2.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

// A data directory with a report of the given size and a progress record
// whose password is kept in clear, so the password check costs nothing and
// the figures are the report's alone.
class ReportFixture
{
public:
    explicit ReportFixture(qint64 megabytes)
        : m_data(m_dir.path())
    {
        m_ready = writeBytes(m_data.reportPath(), realisticReport(megabytes * kMegabyte)) &&
                  writeBytes(m_data.progressPath(), toWindows1251(u"\"ни разу\",\"x\"\r\n"));
    }

    bool ready() const { return m_ready; }
    const DataDirectory& data() const { return m_data; }

private:
    QTemporaryDir m_dir;
    DataDirectory m_data;
    bool m_ready = false;
};

// Counts what would have been said: the benchmarks give the right password,
// so any message is a fault of the benchmark.
class CountedMessages final : public MessageService
{
public:
    using MessageService::tell;
    void tell(QWidget*, const QString&, const QString&) override { ++told; }
    bool ask(QWidget*, const QString&) override
    {
        ++told;
        return false;
    }
    void closeAllOf(QWidget*) override {}

    int told = 0;
};

CountedMessages messages;

// The window as the parent has it before the password: shown, locked.
std::unique_ptr<Form2> lockedWindow(const ReportFixture& fixture, const SimulatedTime& clock,
                                    LostRecords& lost)
{
    auto window =
        std::make_unique<Form2>(fixture.data(), clock, lost, LinkOpenerFactory{}, messages);
    window->load();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

void reportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Of the whole process: a figure of its own only when the benchmark runs
    // alone (bench/report_window.sh).
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The least one pass over the report costs: its bytes read in the chunks the
// index reads them in, and nothing done with them.
void BM_reportBytesFloor(benchmark::State& state)
{
    const ReportFixture fixture(state.range(0));
    if (!fixture.ready()) {
        state.SkipWithError("no report files");
        return;
    }
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (auto _ : state) {
        QFile file(fixture.data().reportPath());
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("no report");
        while (file.read(chunk.data(), chunk.size()) > 0)
            benchmark::DoNotOptimize(chunk.data());
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_reportBytesFloor)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Where the report's lines lie, found in one pass: what the password waits for.
void BM_reportLines(benchmark::State& state)
{
    const ReportFixture fixture(state.range(0));
    if (!fixture.ready()) {
        state.SkipWithError("no report files");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportLines::read(fixture.data().reportPath()).count());
    reportPeakMemory(state);
}
BENCHMARK(BM_reportLines)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The right password given to the locked window, until the report is painted.
void BM_reportToScreen(benchmark::State& state)
{
    const ReportFixture fixture(state.range(0));
    if (!fixture.ready()) {
        state.SkipWithError("no report files");
        return;
    }
    const SimulatedTime clock;
    LostRecords lost(clock);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Form2> window = lockedWindow(fixture, clock, lost);
        window->findChild<QLineEdit*>(u"Text4"_s)->setText(u"x"_s);
        auto* ok = window->findChild<QPushButton*>(u"Command5"_s);
        state.ResumeTiming();

        ok->click();
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (window->view() != Form2::View::Report || messages.told != 0)
            state.SkipWithError("the report did not open");
        window.reset();
        state.ResumeTiming();
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_reportToScreen)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The report's whole text, as the summary, its print-out and the mistakes
// table still take it: the lines found, then read and decoded.
void BM_reportItems(benchmark::State& state)
{
    const ReportFixture fixture(state.range(0));
    const SimulatedTime clock;
    const ReportLog log(fixture.data(), clock);
    for (auto _ : state)
        benchmark::DoNotOptimize(log.readReportItems().text);
    reportPeakMemory(state);
}
BENCHMARK(BM_reportItems)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Отчёт" to the locked view, which reads nothing of the report.
void BM_reportWindowLocked(benchmark::State& state)
{
    const ReportFixture fixture(state.range(0));
    const SimulatedTime clock;
    LostRecords lost(clock);
    for (auto _ : state) {
        std::unique_ptr<Form2> window = lockedWindow(fixture, clock, lost);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_reportWindowLocked)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first run's question whether a report is worth keeping.
void BM_reportHoldsRecords(benchmark::State& state)
{
    const ReportFixture fixture(state.range(0));
    const SimulatedTime clock;
    const ReportLog log(fixture.data(), clock);
    for (auto _ : state)
        benchmark::DoNotOptimize(log.holdsRecords());
}
BENCHMARK(BM_reportHoldsRecords)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace cifernok
