// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_files.h"

#include "platform/data_directory.h"
#include "platform/simulated_time.h"
#include "records/report_log.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>

namespace cifernok {
namespace {

// Rows as the four stages make them, with the answers children give.
const std::array<WrongAnswerTexts, 8> kWrongAnswers{{
    {u" 123.456", Operation::Addition, u" 78.9", u"200.356", u" 202.356"},
    {u" 5.5", Operation::Addition, u" 12.75", u"ответ не дан", u" 18.25"},
    {u" 904.01", Operation::Subtraction, u" 7.5", u"896.61", u" 896.51"},
    {u" 61.3", Operation::Subtraction, u" 0.47", u"60.93", u" 60.83"},
    {u" 399.999", Operation::Multiplication, u" 399.999", u"1234567890123", u" 159999.200001"},
    {u" 2.5", Operation::Multiplication, u" 0.4", u"10", u" 1"},
    {u" 123456.7891", Operation::Division, u" .5", u"246913.578", u" 246913.5782"},
    {u" 88.8", Operation::Division, u" 2.4", u"ответ не дан", u" 37"},
}};

// Distinct runs written once; a larger report repeats them.
constexpr int kRuns = 64;

bool writeRun(const ReportLog& log, SimulatedTime& time, int run)
{
    bool ok = true;
    // The append has already run when its result arrives here, so a failure does not stop later
    // records but keeps ok false to the end.
    auto written = [&ok](const WriteResult& wrote) { ok = ok && wrote; };
    written(log.appendProgramStart());
    time.advance(60'000);
    // Gives 0 to 4 stages: run 5 solves none, run 9 all four.
    const int stagesSolved = run % 5; // some days the child stops early
    for (int stage = 0; stage < stagesSolved; ++stage) {
        for (int wrong = 0; wrong < (run + stage) % 4; ++wrong) {
            // Each stage starts at its own operation's pair of rows. A third wrong answer runs
            // into the next pair, and the last stage wraps: stage 3, wrong 2 gives (6 + 2) % 8 =
            // 0.
            const WrongAnswerTexts& w = kWrongAnswers[static_cast<std::size_t>(
                (2 * stage + wrong) % static_cast<int>(kWrongAnswers.size()))];
            written(log.appendWrongAnswer(w));
            time.advance(90'000);
        }
        // The note needs a stage that was reached: run 8 solves three stages and gets it at index
        // 1, while run 5 solves none and gets nothing.
        if (run % 7 == stage)
            written(log.appendFastStageNote(static_cast<Stage>(stage + 1)));
        if (run % 11 == stage) {
            written(log.appendCalculatorDetected());
            time.advance(150'000);
            written(log.appendCalculatorClosed());
        }
        time.advance(300'000);
    }
    if (stagesSolved == 4)
        written(log.appendCompletion());
    time.advance(10'000);
    written(log.appendProgramExit(stagesSolved == 4));
    return ok;
}

} // namespace

// An empty result means failure, or that no bytes were asked for. The report ends on a whole run,
// so it may exceed the requested size.
QByteArray realisticReport(qint64 bytes)
{
    QTemporaryDir dir;
    const DataDirectory data(dir.path());
    SimulatedTime time(QDateTime(QDate(2003, 12, 5), QTime(16, 2, 11)));
    const ReportLog log(data, time);
    if (!log.resetReport())
        return {};
    for (int run = 0; run < kRuns; ++run) {
        // Setting the time afresh puts each run on its own day, whatever the previous run
        // advanced. The remainder keeps the minute valid: run 63 starts at 15:03:07.
        time.setNow(QDateTime(QDate(2003, 12, 5).addDays(run), QTime(15, run % 60, 7)));
        if (!writeRun(log, time, run))
            return {};
    }
    QFile file(data.reportPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray runs = file.readAll();
    QByteArray report;
    // The loop stops at the first size not below bytes, overshooting by less than one copy of the
    // runs, so this reservation covers every append.
    report.reserve(bytes + runs.size());
    while (report.size() < bytes)
        report += runs;
    return report;
}

// Opening for writing empties an existing file, and the folder must already exist. The flush hands
// Qt's buffer to the system, so a write error there also returns false.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace cifernok
