// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_files.h"

#include "oversight/class_overview.h"
#include "platform/regular_file.h"
#include "records/child_copy.h"
#include "records/child_overview.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
// A week into the reports' dates, so that the week's counts have runs to
// count.
const QDateTime kNow(QDate(2004, 1, 20), QTime(12, 0, 0));

// A teacher's sharing folder: children's copies, each a report of about a
// year of daily use and its info file, as the children's computers write
// them.
class SharingFolderFixture
{
public:
    explicit SharingFolderFixture(int children)
    {
        const QByteArray report = realisticReport(kMegabyte);
        m_ready = !report.isEmpty();
        for (int i = 0; m_ready && i < children; ++i) {
            const QString name = u"Ученик %1"_s.arg(i + 1);
            const QString sub = m_dir.filePath(childFolderName(name, u"pc"_s));
            const ChildInfo info{name, u"pc"_s, u"2.2"_s, kNow.addDays(-(i % 10))};
            m_subfolders << sub;
            m_ready = QDir().mkpath(sub) &&
                      writeBytes(sub + u'/' + kCopiedReportName.toString(), report) &&
                      writeBytes(sub + u'/' + kChildInfoName.toString(), childInfoBytes(info));
        }
    }

    bool ready() const { return m_ready; }
    QString folder() const { return m_dir.path(); }
    const QStringList& subfolders() const { return m_subfolders; }

private:
    QTemporaryDir m_dir;
    QStringList m_subfolders;
    bool m_ready = false;
};

const SharingFolderFixture& fixture(int children)
{
    static std::map<int, std::unique_ptr<SharingFolderFixture>> made;
    auto& madeOne = made[children];
    if (!madeOne)
        madeOne = std::make_unique<SharingFolderFixture>(children);
    return *madeOne;
}

// What the overview window and --overview --csv wait for: every row of the
// folder. In real time, as the subfolders are read side by side.
void BM_readChildRows(benchmark::State& state)
{
    const SharingFolderFixture& folder = fixture(int(state.range(0)));
    if (!folder.ready()) {
        state.SkipWithError("the sharing folder could not be made");
        return;
    }
    for (auto _ : state) {
        const std::vector<ChildRow> rows = readChildRows(folder.folder(), kNow);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(std::to_string(state.range(0)) + " children, 1 MB reports");
}
BENCHMARK(BM_readChildRows)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// A class as the teacher receives it: one folder per computer in one
// folder, three computers, every child on two of them.
class ClassFixture
{
public:
    explicit ClassFixture(int children)
    {
        const QByteArray report = realisticReport(kMegabyte);
        m_ready = !report.isEmpty();
        for (int i = 0; m_ready && i < children * 2; ++i) {
            const QString name = u"Ученик %1"_s.arg(i / 2 + 1);
            const QString computer = u"pc%1"_s.arg(i % 3 + 1);
            const QString sub = m_dir.filePath(computer + u'/' + childFolderName(name, computer));
            const ChildInfo info{name, computer, u"2.2"_s, kNow.addDays(-(i % 10))};
            m_ready = QDir().mkpath(sub) &&
                      writeBytes(sub + u'/' + kCopiedReportName.toString(), report) &&
                      writeBytes(sub + u'/' + kChildInfoName.toString(), childInfoBytes(info));
        }
    }

    bool ready() const { return m_ready; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};

// --overview of the class's folder: the walk into the computers' folders
// and one row per child made of both copies.
void BM_readClassOverview(benchmark::State& state)
{
    const ClassFixture folder(int(state.range(0)));
    if (!folder.ready()) {
        state.SkipWithError("the class's folder could not be made");
        return;
    }
    for (auto _ : state) {
        const ClassOverview read = readClassOverview({folder.folder()}, kNow);
        benchmark::DoNotOptimize(read.rows.data());
    }
    state.SetLabel(std::to_string(state.range(0)) +
                   " children on 3 computers, 2 copies each, 1 MB reports");
}
BENCHMARK(BM_readClassOverview)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows read one after the other on one thread: what the side by
// side reading saves.
void BM_readChildRowsOneByOne(benchmark::State& state)
{
    const SharingFolderFixture& folder = fixture(int(state.range(0)));
    if (!folder.ready()) {
        state.SkipWithError("the sharing folder could not be made");
        return;
    }
    for (auto _ : state) {
        for (const QString& sub : folder.subfolders())
            benchmark::DoNotOptimize(readChildRow(sub, kNow).starts);
    }
    state.SetLabel(std::to_string(state.range(0)) + " children, 1 MB reports");
}
BENCHMARK(BM_readChildRowsOneByOne)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the bytes of every report and info file, read and nothing more.
void BM_readChildFilesBaseline(benchmark::State& state)
{
    const SharingFolderFixture& folder = fixture(int(state.range(0)));
    if (!folder.ready()) {
        state.SkipWithError("the sharing folder could not be made");
        return;
    }
    for (auto _ : state) {
        for (const QString& sub : folder.subfolders()) {
            for (const QStringView name : {kCopiedReportName, kChildInfoName}) {
                const BytesRead read =
                    readRegularFile(sub + u'/' + name.toString(), qint64(1) << 30, KeptPart::First);
                benchmark::DoNotOptimize(&read);
            }
        }
    }
    state.SetLabel(std::to_string(state.range(0)) + " children, 1 MB reports");
}
BENCHMARK(BM_readChildFilesBaseline)
    ->Arg(30)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A sharing folder of copies that claim gigabytes and cost no disk: each a
// hole of 2 GiB, then, unless the copy is all hole, a year's report at its
// end.
class SparseFolderFixture
{
public:
    SparseFolderFixture(int children, bool reportAtTheEnd)
    {
        const QByteArray report = reportAtTheEnd ? "\r\n" + realisticReport(kMegabyte) : "";
        const qint64 size = qint64(2) << 30;
        m_ready = !reportAtTheEnd || report.size() > 2;
        for (int i = 0; m_ready && i < children; ++i) {
            const QString name = u"Ученик %1"_s.arg(i + 1);
            const QString sub = m_dir.filePath(childFolderName(name, u"pc"_s));
            QFile copy(sub + u'/' + kCopiedReportName.toString());
            m_ready = QDir().mkpath(sub) && copy.open(QIODevice::WriteOnly) &&
                      copy.resize(size - report.size()) && copy.seek(size - report.size()) &&
                      copy.write(report) == report.size();
        }
    }

    bool ready() const { return m_ready; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};

// A figure from /proc/self/status, in KiB; 0 when there is none.
qint64 statusKiB(const QByteArray& field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The peak resident memory starts again from what is resident now (Linux
// 4.0 on), so that each reading's peak is its own.
bool resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The most memory the whole overview takes above what was held before it,
// for copies that claim far more than is read: the reading's bound, not the
// files' size, is what it costs.
void BM_readSparseChildRows(benchmark::State& state)
{
    const SparseFolderFixture folder(int(state.range(0)), state.range(1) != 0);
    if (!folder.ready()) {
        state.SkipWithError("the sharing folder could not be made");
        return;
    }
    qint64 most = 0;
    for (auto _ : state) {
        if (!resetPeak()) {
            state.SkipWithError("the peak memory cannot be reset");
            return;
        }
        const qint64 before = statusKiB("VmRSS");
        const std::vector<ChildRow> rows = readChildRows(folder.folder(), kNow);
        benchmark::DoNotOptimize(rows.data());
        most = std::max(most, statusKiB("VmHWM") - before);
    }
    state.counters["peak_MiB"] = double(most) / 1024.0;
    state.SetLabel(std::to_string(state.range(0)) + " copies of 2 GiB" +
                   (state.range(1) ? ", a report at the end" : ", all hole"));
}
BENCHMARK(BM_readSparseChildRows)
    ->Args({4, 1})
    ->Args({4, 0})
    ->Args({16, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace cifernok
