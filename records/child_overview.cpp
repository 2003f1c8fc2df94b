// SPDX-License-Identifier: GPL-3.0-or-later

#include "child_overview.h"

#include "child_copy.h"
#include "report_lines.h"
#include "report_tally.h"

#include "platform/direction_controls.h"
#include "platform/directory_listing.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QThreadPool>
#include <QtConcurrentMap>
#include <algorithm>
#include <cerrno>
#include <iterator>

using namespace Qt::StringLiterals;

namespace cifernok {
namespace {

constexpr int kWeek = 7;   // days
constexpr int kMonth = 30; // days
// An info file is a few short lines; anything longer is not one, and only its
// start is looked at.
constexpr qint64 kLongestInfoRead = 64 * 1024;

QString pathIn(const QString& folder, QStringView name)
{
    return folder + u'/' + name.toString();
}

std::optional<ChildInfo> readInfo(const QString& subfolder)
{
    const BytesRead read =
        readRegularFile(pathIn(subfolder, kChildInfoName), kLongestInfoRead, KeptPart::First);
    const auto* bytes = std::get_if<QByteArray>(&read.result);
    return bytes ? readChildInfo(*bytes) : std::nullopt;
}

// A local date and time as one number, seconds on, for comparing many of
// them: converting each to the system's time zone would take the C
// library's time zone lock, and with it every thread, once per run.
qint64 localSeconds(QDate date, QTime time)
{
    return date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}

// The bounds of a period of days up to now, as localSeconds gives them.
struct Period
{
    qint64 begin = 0;
    qint64 end = 0;

    [[nodiscard]] bool holds(qint64 seconds) const { return seconds >= begin && seconds <= end; }
};

Period daysUpTo(const QDateTime& localNow, int days)
{
    const QTime time = localNow.time();
    return {localSeconds(localNow.date().addDays(-days), time),
            localSeconds(localNow.date(), time)};
}

void countRuns(ChildRow& row, const ReportTally& tally, const QDateTime& now)
{
    // The report's times are local wall times, as this computer's clock
    // shows them; so are the periods' bounds.
    const QDateTime localNow = now.toLocalTime();
    const Period week = daysUpTo(localNow, kWeek);
    const Period month = daysUpTo(localNow, kMonth);
    const qint64 tomorrow = localSeconds(localNow.date().addDays(1), localNow.time());
    std::vector<bool> inMonth(tally.runs.runs.size(), false);
    QDate lastDate;
    QTime lastTime;
    for (std::size_t i = 0; i < tally.runs.runs.size(); ++i) {
        const ReportRun& run = tally.runs.runs[i];
        row.starts += run.started ? 1 : 0;
        row.sheetsSolved += run.reached == Stage::AllSolved ? 1 : 0;
        const QDate date = run.date.day();
        const QTime time = run.startTime.time();
        if (!run.started || !date.isValid() || !time.isValid())
            continue;
        lastDate = date;
        lastTime = time;
        const qint64 start = localSeconds(date, time);
        row.clockAhead = row.clockAhead || start > tomorrow;
        if (week.holds(start)) {
            ++row.startsLastWeek;
            row.wrongLastWeek += wrongAnswerTotal(run);
        }
        if (month.holds(start)) {
            inMonth[i] = true;
            row.fastStagesLastMonth += qsizetype(run.fastStages.size());
            row.calculatorLastMonth += run.calculator ? 1 : 0;
        }
    }
    if (lastDate.isValid())
        row.lastStart = QDateTime(lastDate, lastTime);
    const KindCounts counts =
        sheetKindCounts(tally, [&inMonth](std::size_t run) { return inMonth[run]; });
    row.kindsLastMonth = counts;
    const std::vector<ErrorKind> kinds = rankedKinds(counts);
    row.assignment = newestAssignment(tally.runs.runs);
    if (kinds.empty())
        return;
    row.commonKindLastMonth = kinds.front();
    row.commonKindLastMonthCount = counts[std::size_t(kinds.front())];
}

// The copied report's lines for the row's counts; nothing when there are
// none to read, and then problem says why.
struct CopiedLines
{
    std::optional<ReportLines> lines;
    QString problem{};
    bool cut = false; // the lines are the copy's newest part
    bool brokenOff = false;
};

bool isMissing(const QString& path)
{
    const auto kind = checkRegularFile(path);
    const auto* failure = std::get_if<OpenFailure>(&kind);
    return failure && failure->kind == OpenFailure::Kind::Missing;
}

// Syncthing writes what it receives under a temporary name beside the file
// and renames it when the file is whole: ~syncthing~ on some systems, a dot
// name on others.
bool isArriving(const QString& subfolder)
{
    const QString name = kCopiedReportName.toString();
    return !isMissing(subfolder + u"/~syncthing~"_s + name + u".tmp"_s) ||
           !isMissing(subfolder + u"/.syncthing."_s + name + u".tmp"_s);
}

// A copy that ends inside a line was cut in the middle of a write: what
// stands before the line is counted, the line itself could read as another
// answer than the child gave. The lines all end alike, so the file's own
// last byte tells.
bool endsInsideALine(const QString& path)
{
    const BytesRead last = readRegularFile(path, 1, KeptPart::Newest);
    const auto* bytes = std::get_if<QByteArray>(&last.result);
    return bytes && !bytes->isEmpty() && !bytes->endsWith('\n');
}

// The text of a copy cut inside a line up to that line, for its counts.
QString wholeLinesText(const ReportLines& lines)
{
    return lines.text(lines.lineStart(lines.noticeCount()), lines.lineStart(lines.count() - 1));
}

// The row counts from the lines themselves, a part at a time, as the
// summary does: the copy's whole text is never made.
CopiedLines readCopiedLines(const QString& subfolder)
{
    // A missing report would read as an empty one: a copy that has not come
    // yet, or a folder someone made by hand, should say so.
    const QString path = pathIn(subfolder, kCopiedReportName);
    if (isMissing(path))
        return {std::nullopt,
                isArriving(subfolder)
                    ? arrivingCopyText()
                    : u"Отчёта нет: файл "_s + kCopiedReportName.toString() + u" не найден"_s};
    ReportLines lines = ReportLines::read(path, kLongestCopyRead);
    switch (lines.status()) {
    case ReportItems::Status::Whole:
    case ReportItems::Status::Newest: {
        const bool cut = lines.status() == ReportItems::Status::Newest;
        const bool brokenOff = lines.count() > lines.noticeCount() && endsInsideALine(path);
        return {std::move(lines), {}, cut, brokenOff};
    }
    case ReportItems::Status::NotRegular:
        return {std::nullopt, u"Не удалось прочитать отчёт: "_s + notRegularWords()};
    case ReportItems::Status::Unreadable:
        break;
    }
    return {std::nullopt, u"Не удалось прочитать отчёт: "_s + lines.reason()};
}

bool comesBefore(const ChildRow& a, const ChildRow& b)
{
    // Names that differ only in case are one child's, so the computer comes
    // before the case. Folder names differ within one folder: the order is
    // total and the same however the subfolders were listed.
    for (const Qt::CaseSensitivity cs : {Qt::CaseInsensitive, Qt::CaseSensitive}) {
        if (const int c = a.name.compare(b.name, cs))
            return c < 0;
        if (const int c = a.computer.compare(b.computer, cs))
            return c < 0;
    }
    return a.folder < b.folder;
}

struct Listing
{
    std::vector<QString> subfolders; // paths
    QString problem;
};

QString folderProblem(const QString& folder, int error)
{
    if (error == ENOENT)
        return u"Папка "_s + folder + u" не найдена"_s;
    if (error == ENOTDIR)
        return u"Не удалось прочитать папку "_s + folder + u": это не папка"_s;
    return u"Не удалось прочитать папку "_s + folder + u": "_s + systemErrorText(error);
}

// The subdirectories of folder that may be children's copies, by the
// entries themselves: a link is not followed.
Listing listSubfolders(const QString& folder)
{
    const auto listed = listDirectory(folder);
    if (const int* error = std::get_if<int>(&listed))
        return {{}, folderProblem(folder, *error)};
    Listing listing;
    for (const DirectoryEntry& entry : std::get<std::vector<DirectoryEntry>>(listed)) {
        if (entry.kind == EntryKind::Directory && !isForeignEntry(entry.name))
            listing.subfolders.push_back(pathIn(folder, entry.name));
    }
    return listing;
}

// A copy being read may cost some 135 MiB (its newest 64 MiB and their
// text), whatever its file claims: however many threads the pool has, no
// more copies than this are read at once.
constexpr qsizetype kMostCopiesAtOnce = 8;

// Copies read at once by a batch: the pool's threads and the waiting
// caller's. A batch waits for its slowest copy, so where they are no more
// than kMostCopiesAtOnce the whole folder is one batch.
qsizetype batchSize(const QThreadPool& pool, qsizetype copies)
{
    const qsizetype atOnce = qsizetype(pool.maxThreadCount()) + 1;
    return atOnce <= kMostCopiesAtOnce ? std::max<qsizetype>(copies, 1) : kMostCopiesAtOnce;
}

// The rows in the subfolders' order, read on the shared pool a batch at a
// time.
std::vector<ChildRow> readSideBySide(const std::vector<QString>& subfolders, const QDateTime& now)
{
    const auto read = [&now](const QString& subfolder) {
        // Copies of Qt's values are safe across threads; calls on one
        // shared object need not be.
        return readChildRow(QString(subfolder), QDateTime(now));
    };
    std::vector<ChildRow> rows;
    rows.reserve(subfolders.size());
    const qsizetype batch = batchSize(*QThreadPool::globalInstance(), qsizetype(subfolders.size()));
    for (auto first = subfolders.begin(); first != subfolders.end();) {
        const auto last = first + std::min<qsizetype>(batch, subfolders.end() - first);
        std::vector<ChildRow> batch = QtConcurrent::blockingMapped<std::vector<ChildRow>>(
            QThreadPool::globalInstance(), first, last, read);
        std::move(batch.begin(), batch.end(), std::back_inserter(rows));
        first = last;
    }
    return rows;
}

} // namespace

ChildRow readChildRow(const QString& subfolder, const QDateTime& now)
{
    ChildRow row;
    row.folder = QDir(subfolder).dirName();
    const std::optional<ChildInfo> info = readInfo(subfolder);
    // The info file's names come cleaned; a folder's is whatever its maker chose.
    row.name = info && !info->childName.trimmed().isEmpty() ? info->childName
                                                            : withoutDirectionControls(row.folder);
    if (info) {
        row.computer = info->hostName;
        row.lastCopy = info->copied;
    }
    const bool copiedAhead = row.lastCopy.isValid() && row.lastCopy > now.addDays(1);
    row.stale = !row.lastCopy.isValid() || row.lastCopy < now.addDays(-kWeek) || copiedAhead;

    const CopiedLines report = readCopiedLines(subfolder);
    const QDate today = now.toLocalTime().date();
    if (report.lines && report.brokenOff)
        countRuns(row, tallyReport(QStringView(wholeLinesText(*report.lines))), now);
    else if (report.lines)
        // Only the month's kinds are ranked: no other wrong answer need be
        // diagnosed. Its first and last days are diagnosed whole, and
        // countRuns leaves out what is outside its seconds.
        countRuns(row, tallyReportWithin(*report.lines, today.addDays(-kMonth), today), now);
    else
        row.problem = report.problem;
    row.cut = report.cut;
    row.clockAhead = row.clockAhead || copiedAhead;
    row.brokenOff = report.brokenOff;
    return row;
}

void countReport(ChildRow& row, const QString& text, const QDateTime& now)
{
    countRuns(row, tallyReport(QStringView(text)), now);
}

ReportItems readCopiedReport(const QString& subfolder)
{
    return readReportItemsAt(pathIn(subfolder, kCopiedReportName), kLongestCopyRead);
}

QString longCopyText()
{
    return u"больше "_s + QString::number(kLongestCopyRead >> 20) + u" МБ"_s;
}

QString arrivingCopyText()
{
    return u"Копия ещё передаётся"_s;
}

QString brokenCopyText()
{
    return u"копия оборвана"_s;
}

QString brokenCopyRemark()
{
    return u"Копия обрывается посреди строки: учтено всё до обрыва"_s;
}

QString longCopyRemark()
{
    return u"Копия "_s + longCopyText() + u": учтена только её последняя часть"_s;
}

QString wrongClockRemark()
{
    return u"Часы на компьютере ученика, похоже, неверны"_s;
}

SharingFolder readSharingFolder(const QString& folder, const QDateTime& now)
{
    Listing listing = listSubfolders(folder);
    if (!listing.problem.isEmpty())
        return {{}, std::move(listing.problem)};
    std::vector<ChildRow> rows = readSideBySide(listing.subfolders, now);
    std::sort(rows.begin(), rows.end(), comesBefore);
    return {std::move(rows)};
}

std::vector<ChildRow> readChildRows(const QString& folder, const QDateTime& now)
{
    return readSharingFolder(folder, now).rows;
}

} // namespace cifernok
