// SPDX-License-Identifier: GPL-3.0-or-later

#include "child_overview.h"

#include "child_copy.h"
#include "report_summary.h"
#include "today_text.h"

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

constexpr int kWeek = 7; // days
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

// A time of day as the report writes it, hh:mm:ss; invalid when it is none.
QTime readTimeText(QStringView text)
{
    const auto number = [text](qsizetype at) -> int {
        const QChar tens = text[at];
        const QChar ones = text[at + 1];
        if (!tens.isDigit() || !ones.isDigit())
            return -1;
        return tens.digitValue() * 10 + ones.digitValue();
    };
    if (text.size() != 8 || text[2] != u':' || text[5] != u':')
        return {};
    const int h = number(0);
    const int m = number(3);
    const int s = number(6);
    return QTime::isValid(h, m, s) ? QTime(h, m, s) : QTime();
}

// A local date and time as one number, seconds on, for comparing many of
// them: converting each to the system's time zone would take the C
// library's time zone lock, and with it every thread, once per run.
qint64 localSeconds(QDate date, QTime time)
{
    return date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}

void countRuns(ChildRow& row, const ReportSummary& summary, const QDateTime& now)
{
    // The report's times are local wall times, as this computer's clock
    // shows them; so are the week's bounds.
    const QDateTime localNow = now.toLocalTime();
    const qint64 end = localSeconds(localNow.date(), localNow.time());
    const qint64 begin = localSeconds(localNow.date().addDays(-kWeek), localNow.time());
    QDate lastDate;
    QTime lastTime;
    for (const ReportRun& run : summary.runs.runs) {
        row.starts += run.started ? 1 : 0;
        row.sheetsSolved += run.reached == Stage::AllSolved ? 1 : 0;
        row.fastStageNotes += qsizetype(run.fastStages.size());
        row.calculatorNotes += run.calculator ? 1 : 0;
        if (!run.started)
            continue;
        const QDate date = readTodayText(run.date);
        const QTime time = readTimeText(run.startTime);
        if (!date.isValid() || !time.isValid())
            continue;
        lastDate = date;
        lastTime = time;
        const qint64 start = localSeconds(date, time);
        if (start >= begin && start <= end) {
            ++row.startsLastWeek;
            row.wrongLastWeek += wrongAnswerTotal(run);
        }
    }
    if (lastDate.isValid())
        row.lastStart = QDateTime(lastDate, lastTime);
    if (!summary.allRuns.empty())
        row.commonKind = summary.allRuns.front().kind;
}

// The copied report's text for the summary; nothing when there is none to
// read, and then problem says why.
struct CopiedText
{
    std::optional<QString> text;
    QString problem{};
    bool cut = false; // the text is the copy's newest part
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
// answer than the child gave. The text's lines all end alike, so the file's
// own last byte tells. True when such a line was dropped.
bool dropBrokenLine(const QString& path, QString& text)
{
    const BytesRead last = readRegularFile(path, 1, KeptPart::Newest);
    const auto* bytes = std::get_if<QByteArray>(&last.result);
    if (!bytes || bytes->isEmpty() || bytes->endsWith('\n') || text.isEmpty())
        return false;
    text.chop(text.endsWith(u'\n') ? 1 : 0);
    text.truncate(text.lastIndexOf(u'\n') + 1);
    return true;
}

CopiedText readCopiedText(const QString& subfolder)
{
    // A missing report would read as an empty one: a copy that has not come
    // yet, or a folder someone made by hand, should say so.
    const QString path = pathIn(subfolder, kCopiedReportName);
    if (isMissing(path))
        return {std::nullopt,
                isArriving(subfolder)
                    ? arrivingCopyText()
                    : u"Отчёта нет: файл "_s + kCopiedReportName.toString() + u" не найден"_s};
    ReportItems items = readReportItemsAt(path, kLongestCopyRead);
    switch (items.status) {
    case ReportItems::Status::Whole:
    case ReportItems::Status::Newest: {
        CopiedText copied{std::move(items.text), {}, items.status == ReportItems::Status::Newest};
        copied.brokenOff = dropBrokenLine(path, *copied.text);
        return copied;
    }
    case ReportItems::Status::NotRegular:
        return {std::nullopt, u"Не удалось прочитать отчёт: "_s + notRegularWords()};
    case ReportItems::Status::Unreadable:
        break;
    }
    return {std::nullopt, u"Не удалось прочитать отчёт: "_s + items.reason};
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
    for (auto first = subfolders.begin(); first != subfolders.end();) {
        const auto last = first + std::min<qsizetype>(kMostCopiesAtOnce, subfolders.end() - first);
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
    row.stale = !row.lastCopy.isValid() || row.lastCopy < now.addDays(-kWeek);

    const CopiedText report = readCopiedText(subfolder);
    if (report.text)
        countRuns(row, summarizeReport(*report.text), now);
    else
        row.problem = report.problem;
    row.cut = report.cut;
    row.brokenOff = report.brokenOff;
    return row;
}

void countReport(ChildRow& row, const QString& text, const QDateTime& now)
{
    countRuns(row, summarizeReport(text), now);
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
