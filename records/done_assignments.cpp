// SPDX-License-Identifier: GPL-3.0-or-later

#include "done_assignments.h"

#include "platform/regular_file.h"
#include "platform/text_file.h"

#include <QStringList>

namespace cifernok {
namespace {

// An id takes a few dozen bytes; a list longer than this was not written by
// this program, and its newest part is what counts.
constexpr qint64 kLongestDoneList = qint64(kKeptDoneAssignments) * 256;

QStringList doneIdsInOrder(const DataDirectory& directory)
{
    const BytesRead read =
        readRegularFile(directory.doneAssignmentsPath(), kLongestDoneList, KeptPart::Newest);
    const auto* bytes = std::get_if<QByteArray>(&read.result);
    if (bytes == nullptr)
        return {};
    QStringList ids;
    for (const QString& line : QString::fromUtf8(*bytes).split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty())
            ids << line.trimmed();
    }
    // The first line of a cut list is only the end of an id.
    if (read.cut && !ids.isEmpty())
        ids.removeFirst();
    return ids;
}

} // namespace

QSet<QString> doneAssignmentIds(const DataDirectory& directory)
{
    const QStringList ids = doneIdsInOrder(directory);
    return QSet<QString>(ids.begin(), ids.end());
}

WriteResult markAssignmentDone(const DataDirectory& directory, const QString& id)
{
    QStringList ids = doneIdsInOrder(directory);
    ids.removeAll(id);
    ids << id;
    if (ids.size() > kKeptDoneAssignments)
        ids = ids.mid(ids.size() - kKeptDoneAssignments);
    return rewriteBytes(directory.doneAssignmentsPath(), (ids.join(u'\n') + u'\n').toUtf8());
}

} // namespace cifernok
