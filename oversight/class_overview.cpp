// SPDX-License-Identifier: GPL-3.0-or-later

#include "class_overview.h"

#include "platform/directory_listing.h"
#include "platform/file_status.h"
#include "records/child_copy.h"
#include "records/report_tally.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace cifernok {
namespace {

// Gathers the children's copies from the teacher's folders and makes one row of each child's
// copies. readClassOverview runs the two halves in order: readClassFolders walks the folders
// through readFolder, then mergeChildRows groups the copies by childKey, sorts each group and has
// mergedRow build the row. One set of paths, shared by the whole walk, keeps a folder or copy from
// being taken twice, and it compares strings, so paths are made clean and absolute first. The
// copies stay with their row because readChildReports later goes back to their subfolders for the
// report texts.
QString cleanAbsolute(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The names a copy's files stand under, Syncthing's temporaries of them
// among them: a subfolder holding one is a child's, however empty.
bool isCopyFile(const QString& name)
{
    for (const QStringView copyFile : {kCopiedReportName, kChildInfoName}) {
        const QString file = copyFile.toString();
        if (name == file || name == u"~syncthing~"_s + file + u".tmp"_s ||
            name == u".syncthing."_s + file + u".tmp"_s)
            return true;
    }
    return false;
}

// The subfolder's copies one level down, when it is a computer's folder;
// else nothing, and it is a child's copy itself.
void readFolder(const QString& folder, const QDateTime& now, bool nested, ClassFolders& read,
                std::set<QString>& seen)
{
    // The folder enters the set before it is read, so a second meeting ends here and its problem
    // is not told twice either.
    if (!seen.insert(folder).second)
        return;
    SharingFolder shared = readSharingFolder(folder, now);
    if (!shared.problem.isEmpty()) {
        read.problems << shared.problem;
        return;
    }
    read.sharingFolders << folder;
    for (ChildRow& row : shared.rows) {
        const QString subfolder = folder + u'/' + row.folder;
        // nested is true one level down, which ends the recursion: there a subfolder is taken as a
        // copy whatever it holds. The subfolder must not be put into seen here, or the inner call
        // would return at once.
        if (!nested && isComputerFolder(subfolder)) {
            readFolder(subfolder, now, true, read, seen);
            continue;
        }
        // A subfolder that was already read as a folder of its own is not added as a copy too. The
        // row is moved only once the path proves new.
        if (seen.insert(subfolder).second)
            read.copies.push_back({subfolder, std::move(row)});
    }
}

// Oldest last start first, as the copies' runs follow one another in time;
// a copy without a start before every other.
bool startsEarlier(const ClassCopy& a, const ClassCopy& b)
{
    if (a.row.lastStart != b.row.lastStart)
        return a.row.lastStart < b.row.lastStart;
    if (a.row.lastCopy != b.row.lastCopy)
        return a.row.lastCopy < b.row.lastCopy;
    // std::sort does not keep the order of equal elements, so the path settles ties and the same
    // copies come out in the same order.
    return a.subfolder < b.subfolder;
}

// Names are compared trimmed and without case, the first spelling met is kept, and blank ones are
// skipped: "PC1", "pc1 " and "pc2" give "PC1, pc2".
QString computersOf(const std::vector<ClassCopy>& copies)
{
    QStringList computers;
    for (const ClassCopy& copy : copies) {
        const QString computer = copy.row.computer.trimmed();
        const bool named = std::any_of(computers.begin(), computers.end(), [&](const QString& c) {
            return c.compare(computer, Qt::CaseInsensitive) == 0;
        });
        if (!computer.isEmpty() && !named)
            computers << computer;
    }
    std::sort(computers.begin(), computers.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return computers.join(u", "_s);
}

// Adds only what can be summed or joined by "or", and the later start. The most frequent kind
// cannot be had this way, so mergedRow ranks the kinds anew after the last copy is added.
void addCounts(ChildRow& to, const ChildRow& from)
{
    to.startsLastWeek += from.startsLastWeek;
    to.starts += from.starts;
    to.sheetsSolved += from.sheetsSolved;
    to.wrongLastWeek += from.wrongLastWeek;
    to.fastStagesLastMonth += from.fastStagesLastMonth;
    to.calculatorLastMonth += from.calculatorLastMonth;
    for (std::size_t kind = 0; kind < to.kindsLastMonth.size(); ++kind)
        to.kindsLastMonth[kind] += from.kindsLastMonth[kind];
    to.cut = to.cut || from.cut;
    to.brokenOff = to.brokenOff || from.brokenOff;
    // An invalid start never replaces a valid one, and a valid one replaces an invalid or earlier
    // one, so the result does not depend on the order of the calls.
    if (from.lastStart.isValid() && !(to.lastStart.isValid() && to.lastStart >= from.lastStart))
        to.lastStart = from.lastStart;
}

// The one row of a child's copies, sorted oldest start first.
ChildRow mergedRow(const ClassRow& child)
{
    const std::vector<ClassCopy>& copies = child.copies;
    // A lone copy's row is passed on as it was read. The list must not be empty; mergeChildRows
    // makes a group only by putting a copy into it.
    if (copies.size() == 1)
        return copies.front().row;
    // With equal copy times max_element gives the first, that is the copy sorted earlier.
    const auto newestCopy = std::max_element(copies.begin(), copies.end(), [](auto& a, auto& b) {
        return a.row.lastCopy < b.row.lastCopy;
    });
    ChildRow row;
    row.folder = copies.front().row.folder;
    row.name = newestCopy->row.name.trimmed();
    row.computer = computersOf(copies);
    row.lastCopy = newestCopy->row.lastCopy;
    row.stale = std::all_of(copies.begin(), copies.end(), [](auto& c) { return c.row.stale; });
    row.clockAhead =
        std::any_of(copies.begin(), copies.end(), [](auto& c) { return c.row.clockAhead; });
    // The teacher's newest assignment, on whichever computer it was begun.
    for (const ClassCopy& copy : copies) {
        // Copies whose report could not be read are asked as well, since this runs before they are
        // set aside. Of two assignments begun at the same time the first met stays.
        if (copy.row.assignment &&
            (!row.assignment || row.assignment->begun < copy.row.assignment->begun))
            row.assignment = copy.row.assignment;
    }
    const bool noneRead =
        std::all_of(copies.begin(), copies.end(), [](auto& c) { return !c.row.problem.isEmpty(); });
    // The counts stay at their defaults here, and the problem shown is that of the copy sorted
    // last.
    if (noneRead) {
        row.problem = copies.back().row.problem;
        return row;
    }
    // Once any copy was read, row.problem stays empty and each unread copy leaves a line in
    // copyProblems instead, headed by its computer or, without one, by its folder.
    for (const ClassCopy& copy : copies) {
        if (copy.row.problem.isEmpty())
            addCounts(row, copy.row);
        else
            row.copyProblems << (copy.row.computer.isEmpty() ? copy.row.folder
                                                             : copy.row.computer) +
                                    u": "_s + copy.row.problem;
    }
    // The month's kinds of all the copies together rank the child's.
    const std::vector<ErrorKind> kinds = rankedKinds(row.kindsLastMonth);
    // Copies with 3 and 2 wrong answers of two kinds and with 0 and 4 add up to 3 and 6, so the
    // second kind leads although the first copy alone would name the other. With no kinds the
    // fields keep their defaults.
    if (!kinds.empty()) {
        row.commonKindLastMonth = kinds.front();
        row.commonKindLastMonthCount = row.kindsLastMonth[std::size_t(kinds.front())];
    }
    return row;
}

} // namespace

namespace {

// The first copy of a row tells apart two rows of one name and computer; a
// row without a copy has its own folder instead.
QString firstPlace(const ClassRow& row)
{
    return row.copies.empty() ? row.row.folder : row.copies.front().subfolder;
}

} // namespace

bool rowComesBefore(const ClassRow& a, const ClassRow& b)
{
    // Name and computer are both compared without case before case counts at all: "аня" on pc1
    // comes before "Аня" on pc2, though a comparison with case would put the capital first.
    for (const Qt::CaseSensitivity cs : {Qt::CaseInsensitive, Qt::CaseSensitive}) {
        if (const int c = a.row.name.compare(b.row.name, cs))
            return c < 0;
        if (const int c = a.row.computer.compare(b.row.computer, cs))
            return c < 0;
    }
    return firstPlace(a) < firstPlace(b);
}

bool isComputerFolder(const QString& subfolder)
{
    const auto status = fileStatus(subfolder, Links::NotFollowed);
    const auto* itself = std::get_if<FileStatus>(&status);
    if (!itself || itself->kind != EntryKind::Directory)
        return false;
    const auto listed = listDirectory(subfolder);
    const auto* entries = std::get_if<std::vector<DirectoryEntry>>(&listed);
    if (!entries)
        return false;
    bool holdsFolders = false;
    for (const DirectoryEntry& entry : *entries) {
        if (isCopyFile(entry.name))
            return false;
        // Finding a folder does not end the loop, since a copy's file further on still makes this
        // a child's copy.
        holdsFolders =
            holdsFolders || (entry.kind == EntryKind::Directory && !isForeignEntry(entry.name));
    }
    // An empty subfolder, or one with loose files only, gives false, and readFolder then keeps it
    // as a copy.
    return holdsFolders;
}

ClassFolders readClassFolders(const QStringList& folders, const QDateTime& now)
{
    ClassFolders read;
    std::set<QString> seen;
    for (const QString& folder : folders)
        readFolder(cleanAbsolute(folder), now, false, read, seen);
    return read;
}

QString childKey(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

std::vector<ClassRow> mergeChildRows(std::vector<ClassCopy> copies)
{
    std::map<QString, ClassRow> children;
    for (ClassCopy& copy : copies) {
        // The key is taken before the copy is moved from.
        const QString key = childKey(copy.row.name);
        children[key].copies.push_back(std::move(copy));
    }
    std::vector<ClassRow> rows;
    rows.reserve(children.size());
    for (auto& [key, child] : children) {
        // This has to come before mergedRow, which uses the first and last copy, and it also sets
        // the order in which readChildReports joins the texts.
        std::sort(child.copies.begin(), child.copies.end(), startsEarlier);
        child.row = mergedRow(child);
        // Replaces the folder of the oldest copy, which mergedRow put in. The smallest folder name
        // does not depend on the starts: "anna" and "anna2" give "anna" whichever ran last.
        child.row.folder = std::min_element(child.copies.begin(), child.copies.end(),
                                            [](const ClassCopy& a, const ClassCopy& b) {
                                                return a.row.folder < b.row.folder;
                                            })
                               ->row.folder;
        rows.push_back(std::move(child));
    }
    std::sort(rows.begin(), rows.end(), rowComesBefore);
    return rows;
}

ReportItems readChildReports(const ClassRow& child, const CopyReader& read)
{
    ReportItems all;
    std::optional<ReportItems> firstFailure;
    bool anyRead = false;
    for (const ClassCopy& copy : child.copies) {
        ReportItems items = read(copy.subfolder);
        if (items.status == ReportItems::Status::NotRegular ||
            items.status == ReportItems::Status::Unreadable) {
            // Only the first failure is kept, and it is returned only if no copy at all could be
            // read.
            if (!firstFailure)
                firstFailure = std::move(items);
            continue;
        }
        anyRead = true;
        if (items.status == ReportItems::Status::Newest)
            all.status = ReportItems::Status::Newest;
        // Keeps the last line of one report from running into the first line of the next when the
        // former lacks its line feed.
        if (!all.text.isEmpty() && !all.text.endsWith(u'\n'))
            all.text += u'\n';
        all.text += items.text;
    }
    // A child without copies, such as a listed one, has neither a reading nor a failure and gets
    // the empty result.
    return anyRead || !firstFailure ? all : *firstFailure;
}

ClassOverview readClassOverview(const QStringList& folders, const QDateTime& now)
{
    ClassFolders read = readClassFolders(folders, now);
    return {mergeChildRows(std::move(read.copies)), std::move(read.sharingFolders),
            std::move(read.problems)};
}

// Keeps the order, so an index into the result is also the index of the row with its copies.
std::vector<ChildRow> shownRows(const std::vector<ClassRow>& rows)
{
    std::vector<ChildRow> shown;
    shown.reserve(rows.size());
    for (const ClassRow& row : rows)
        shown.push_back(row.row);
    return shown;
}

} // namespace cifernok
