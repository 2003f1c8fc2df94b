// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_copy.h"

#include "report_log.h"

#include "platform/durable_write.h"
#include "platform/file_status.h"
#include "platform/records_log.h"
#include "platform/regular_file.h"

#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {

namespace {

std::optional<QString> failed(const char* what, const QString& path, const QString& reason)
{
    qCWarning(recordsLog).noquote() << what << path << u":"_s << reason;
    return reason;
}

// The sharing folder is the parent's choice, link or not; it must be there,
// since a folder that is away (a disk not mounted) must not be made anew on
// the disk beneath it.
std::optional<QString> checkSharingFolder(const QString& folder)
{
    const auto status = fileStatus(folder, Links::Followed);
    if (const int* error = std::get_if<int>(&status))
        return failed("cannot reach the sharing folder", folder,
                      *error == ENOENT ? u"папки %1 нет"_s.arg(folder) : systemErrorText(*error));
    if (std::get<FileStatus>(status).kind != EntryKind::Directory)
        return failed("cannot use the sharing folder", folder, u"%1 — не папка"_s.arg(folder));
    return std::nullopt;
}

// The subfolder itself is ours: a link or a file in its place is left alone.
std::optional<QString> prepareSubfolder(const QString& subfolder)
{
    auto status = fileStatus(subfolder, Links::NotFollowed);
    if (const int* error = std::get_if<int>(&status)) {
        if (*error != ENOENT)
            return failed("cannot reach the copy's folder", subfolder, systemErrorText(*error));
        if (const int made = makePrivateDirectory(subfolder); made != 0 && made != EEXIST)
            return failed("cannot create the copy's folder", subfolder, systemErrorText(made));
        status = fileStatus(subfolder, Links::NotFollowed);
        if (const int* again = std::get_if<int>(&status))
            return failed("cannot reach the copy's folder", subfolder, systemErrorText(*again));
    }
    if (std::get<FileStatus>(status).kind != EntryKind::Directory)
        return failed("cannot use the copy's folder", subfolder,
                      u"на месте папки копии не папка"_s);
    return std::nullopt;
}

std::optional<QString> replaced(const QString& path, const QByteArray& bytes)
{
    const WriteResult written = replaceBytes(path, bytes);
    if (written)
        return std::nullopt;
    if (written.failure() == WriteResult::Failure::NotRegular)
        return u"на месте файла %1 не обычный файл"_s.arg(path);
    return written.reason();
}

} // namespace

QString CopyPlace::subfolder() const
{
    return sharingFolder + u'/' + childFolderName(childName, hostName);
}

std::optional<QString> copyReport(const QString& reportPath, const CopyPlace& place,
                                  const ChildInfo& info)
{
    if (auto problem = checkSharingFolder(place.sharingFolder))
        return problem;
    const QString subfolder = place.subfolder();
    if (auto problem = prepareSubfolder(subfolder))
        return problem;

    QByteArray report;
    BytesRead read = readRegularFile(reportPath, kLongestReportRead, KeptPart::Newest);
    if (const auto* failure = std::get_if<OpenFailure>(&read.result)) {
        // A report not there yet is copied as the nothing it is.
        if (failure->kind != OpenFailure::Kind::Missing)
            return failed("cannot read the report to copy", reportPath,
                          failure->kind == OpenFailure::Kind::NotRegular
                              ? u"на месте отчёта не обычный файл"_s
                              : reasonOf(*failure));
    } else {
        report = std::get<QByteArray>(std::move(read.result));
    }
    if (auto problem = replaced(subfolder + u'/' + kCopiedReportName.toString(), report))
        return problem;
    return replaced(subfolder + u'/' + kChildInfoName.toString(), childInfoBytes(info));
}

} // namespace cifernok
