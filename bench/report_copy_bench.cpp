// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_files.h"

#include "platform/durable_write.h"
#include "records/report_copy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// One copy of a report of the given megabytes into a sharing folder on the
// same disk: read, written beside the old copy, synced and renamed, twice
// (the report and the info file). What the two-second coalescing saves per
// record a flooding child adds.
void BM_copyReport(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString report = dir.filePath(u"Setuplit.log"_s);
    if (!replaceBytes(report, realisticReport(state.range(0) * 1024 * 1024))) {
        state.SkipWithError("cannot write the report");
        return;
    }
    const CopyPlace place{dir.filePath(u"share"_s), u"Маша"_s, u"pc"_s};
    QDir().mkpath(place.sharingFolder);
    const ChildInfo info{place.childName, place.hostName, u"2.2"_s, QDateTime::currentDateTime()};
    for (auto _ : state) {
        if (copyReport(report, place, info).problem)
            state.SkipWithError("the copy failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(report).size());
}
BENCHMARK(BM_copyReport)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace cifernok
