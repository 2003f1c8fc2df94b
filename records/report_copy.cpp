// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_copy.h"

#include "report_log.h"

#include "platform/directory_listing.h"
#include "platform/durable_write.h"
#include "platform/file_status.h"
#include "platform/records_log.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {

namespace {

// An info file is a few short lines; anything longer is no info file of
// this program's.
constexpr qint64 kLongestOwnInfo = 4096;
// Far more accounts than a computer has under one child's name.
constexpr int kMostNumbers = 100;

std::optional<QString> failed(const char* what, const QString& path, const QString& reason)
{
    qCWarning(recordsLog).noquote() << what << path << u":"_s << reason;
    return reason;
}

QString pathIn(const QString& folder, QStringView name)
{
    return folder + u'/' + name.toString();
}

// Who may read what goes into the sharing folder.
struct Accesses
{
    FileAccess subfolder;
    FileAccess file;
};

// A folder its group may write in is meant for the group: its Syncthing,
// run by another account, must read the copies. Otherwise they stay
// private, as the report is. A user outside the folder's group, writing
// there as anyone may, keeps the own group: the copy must not fail for it.
Accesses accessesIn(const FileStatus& folder)
{
    if ((folder.permissions & 020) == 0)
        return {{0700, std::nullopt}, {0600, std::nullopt}};
    const std::optional<quint32> group =
        mayGiveGroup(folder.group) ? std::optional<quint32>(folder.group) : std::nullopt;
    return {{0750, group}, {0640, group}};
}

// The sharing folder is the parent's choice, link or not; it must be there,
// since a folder that is away (a disk not mounted) must not be made anew on
// the disk beneath it.
std::variant<FileStatus, QString> checkSharingFolder(const QString& folder)
{
    const auto status = fileStatus(folder, Links::Followed);
    if (const int* error = std::get_if<int>(&status))
        return *failed("cannot reach the sharing folder", folder,
                       *error == ENOENT ? u"папки %1 нет"_s.arg(folder) : systemErrorText(*error));
    if (std::get<FileStatus>(status).kind != EntryKind::Directory)
        return *failed("cannot use the sharing folder", folder, u"%1 — не папка"_s.arg(folder));
    return std::get<FileStatus>(status);
}

// The subfolder itself is ours: a link or a file in its place is left alone.
std::optional<QString> prepareSubfolder(const QString& subfolder, const FileAccess& access)
{
    auto status = fileStatus(subfolder, Links::NotFollowed);
    if (const int* error = std::get_if<int>(&status)) {
        if (*error != ENOENT)
            return failed("cannot reach the copy's folder", subfolder, systemErrorText(*error));
        if (const int made = makeDirectory(subfolder, access); made != 0 && made != EEXIST)
            return failed("cannot create the copy's folder", subfolder, systemErrorText(made));
        status = fileStatus(subfolder, Links::NotFollowed);
        if (const int* again = std::get_if<int>(&status))
            return failed("cannot reach the copy's folder", subfolder, systemErrorText(*again));
    }
    if (std::get<FileStatus>(status).kind != EntryKind::Directory)
        return failed("cannot use the copy's folder", subfolder,
                      u"на месте папки копии не папка"_s);
    if (const int refused = setDirectoryAccess(subfolder, access); refused != 0)
        return failed("cannot give the copy's folder its access", subfolder,
                      systemErrorText(refused));
    return std::nullopt;
}

std::optional<QString> replaced(const QString& path, const QByteArray& bytes,
                                const FileAccess& access)
{
    const WriteResult written = replaceBytes(path, bytes, access);
    if (written)
        return std::nullopt;
    if (written.failure() == WriteResult::Failure::NotRegular)
        return u"на месте файла %1 не обычный файл"_s.arg(path);
    return written.reason();
}

bool isMine(const FileStatus& status)
{
    return status.owner == currentUserId();
}

// The info file as this user's own: nothing when it is not there, an empty
// id when it has none, and Another for anything else but a short info file
// of this user's.
std::variant<QString, SubfolderOwner> ownInfoId(const QString& subfolder)
{
    FileOpen opened = openRegularFileToRead(pathIn(subfolder, kChildInfoName));
    if (const auto* failure = std::get_if<OpenFailure>(&opened))
        return failure->kind == OpenFailure::Kind::Missing ? SubfolderOwner::Unclaimed
                                                           : SubfolderOwner::Another;
    const FileDescriptor& file = std::get<FileDescriptor>(opened);
    const auto status = fileStatusOf(file);
    const auto* found = std::get_if<FileStatus>(&status);
    if (!found || !isMine(*found) || found->size > kLongestOwnInfo)
        return SubfolderOwner::Another;
    QByteArray bytes(found->size, '\0');
    const PartRead read = readAt(file, 0, std::span<char>(bytes.data(), bytes.size()));
    if (read.error != 0 || read.size != bytes.size())
        return SubfolderOwner::Another;
    const std::optional<ChildInfo> info = readChildInfo(bytes);
    if (!info)
        return SubfolderOwner::Another;
    return info->id;
}

struct Choice
{
    QString subfolder;
    int number = 1;
};

// The child's own numbered subfolder, else the first unclaimed one, else
// the first free name. A name that holds something else but a directory, or
// cannot be looked at, ends the search there: the copy fails on it and says
// why, rather than the child's copies moving on past it.
std::optional<Choice> chooseSubfolder(const CopyPlace& place)
{
    std::optional<Choice> unclaimed;
    for (int number = 1; number <= kMostNumbers; ++number) {
        const QString subfolder = place.subfolder(number);
        switch (ownerOf(subfolder, place.childId)) {
        case SubfolderOwner::ThisChild:
            return Choice{subfolder, number};
        case SubfolderOwner::NoSubfolder:
        case SubfolderOwner::NoFolder:
            return unclaimed.value_or(Choice{subfolder, number});
        case SubfolderOwner::Unclaimed:
            if (!unclaimed)
                unclaimed = Choice{subfolder, number};
            break;
        case SubfolderOwner::Another:
            break;
        }
    }
    return unclaimed;
}

// The report's bytes, or why there are none to copy.
std::variant<QByteArray, QString> reportBytes(const QString& reportPath)
{
    BytesRead read = readRegularFile(reportPath, kLongestReportRead, KeptPart::Newest);
    const auto* failure = std::get_if<OpenFailure>(&read.result);
    if (!failure)
        return std::get<QByteArray>(std::move(read.result));
    // A report not there yet is copied as the nothing it is.
    if (failure->kind == OpenFailure::Kind::Missing)
        return QByteArray();
    return *failed("cannot read the report to copy", reportPath,
                   failure->kind == OpenFailure::Kind::NotRegular
                       ? u"на месте отчёта не обычный файл"_s
                       : reasonOf(*failure));
}

// True when the name holds nothing any more: a regular file of this user's
// is removed, anything else stays and is false.
bool removedIfMine(const QString& path)
{
    const auto status = fileStatus(path, Links::NotFollowed);
    if (const int* error = std::get_if<int>(&status))
        return *error == ENOENT;
    const FileStatus& file = std::get<FileStatus>(status);
    if (file.kind != EntryKind::Regular || !isMine(file))
        return false;
    if (QFile::remove(path))
        return true;
    qCWarning(recordsLog).noquote() << "cannot remove the old copy" << path;
    return false;
}

} // namespace

QString CopyPlace::subfolder(int number) const
{
    return sharingFolder + u'/' + childFolderName(childName, hostName, number);
}

SubfolderOwner ownerOf(const QString& subfolder, QStringView childId)
{
    const auto status = fileStatus(subfolder, Links::NotFollowed);
    if (const int* error = std::get_if<int>(&status))
        return *error == ENOENT ? SubfolderOwner::NoSubfolder : SubfolderOwner::NoFolder;
    if (std::get<FileStatus>(status).kind != EntryKind::Directory)
        return SubfolderOwner::NoFolder;
    if (!isMine(std::get<FileStatus>(status)))
        return SubfolderOwner::Another;
    const auto id = ownInfoId(subfolder);
    if (const auto* owner = std::get_if<SubfolderOwner>(&id))
        return *owner;
    const QString& held = std::get<QString>(id);
    // An older version wrote no id: the subfolder of this name is taken over.
    if (held.isEmpty())
        return SubfolderOwner::Unclaimed;
    return !childId.isEmpty() && held == childId ? SubfolderOwner::ThisChild
                                                 : SubfolderOwner::Another;
}

CopyOutcome copyReport(const QString& reportPath, const CopyPlace& place, const ChildInfo& info)
{
    const auto folder = checkSharingFolder(place.sharingFolder);
    if (const auto* problem = std::get_if<QString>(&folder))
        return {{}, false, *problem};
    const Accesses access = accessesIn(std::get<FileStatus>(folder));
    const std::optional<Choice> choice = chooseSubfolder(place);
    if (!choice)
        return {{},
                true,
                failed("cannot choose a copy's folder", place.subfolder(),
                       u"все папки с именем %1 заняты другими учётными записями"_s.arg(
                           childFolderName(place.childName, place.hostName)))};
    CopyOutcome outcome{choice->subfolder, choice->number > 1, std::nullopt};
    outcome.problem = prepareSubfolder(outcome.subfolder, access.subfolder);
    if (outcome.problem)
        return outcome;
    auto report = reportBytes(reportPath);
    if (const auto* problem = std::get_if<QString>(&report)) {
        outcome.problem = *problem;
        return outcome;
    }
    outcome.problem = replaced(pathIn(outcome.subfolder, kCopiedReportName),
                               std::get<QByteArray>(report), access.file);
    if (!outcome.problem)
        outcome.problem =
            replaced(pathIn(outcome.subfolder, kChildInfoName), childInfoBytes(info), access.file);
    return outcome;
}

int removeOldCopies(const CopyPlace& place, const QString& keptSubfolder)
{
    if (place.childId.isEmpty())
        return 0;
    const auto listing = listDirectory(place.sharingFolder);
    const auto* entries = std::get_if<std::vector<DirectoryEntry>>(&listing);
    if (!entries)
        return 0;
    int cleared = 0;
    for (const DirectoryEntry& entry : *entries) {
        const QString subfolder = pathIn(place.sharingFolder, entry.name);
        if (entry.kind != EntryKind::Directory || isForeignEntry(entry.name) ||
            subfolder == keptSubfolder ||
            ownerOf(subfolder, place.childId) != SubfolderOwner::ThisChild)
            continue;
        // The info file last: while it stays, the subfolder is still known
        // as the child's.
        if (!removedIfMine(pathIn(subfolder, kCopiedReportName)) ||
            !removedIfMine(pathIn(subfolder, kChildInfoName)))
            continue;
        removeInterruptedRewrites(subfolder,
                                  {kCopiedReportName.toString(), kChildInfoName.toString()});
        // Anything else put in it stays, and the subfolder with it.
        static_cast<void>(QDir().rmdir(subfolder));
        qCInfo(recordsLog).noquote() << "removed the old copy in" << subfolder;
        ++cleared;
    }
    return cleared;
}

} // namespace cifernok
