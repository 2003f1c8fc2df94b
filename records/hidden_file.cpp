// SPDX-License-Identifier: GPL-3.0-or-later

#include "hidden_file.h"

#include "platform/file_attributes.h"
#include "platform/records_log.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace cifernok {

namespace {

bool isHidden(const QString& path)
{
    return (fileAttributes(path) & FileAttribute::Hidden) != 0;
}

} // namespace

bool ensureHidden(const QString& path)
{
    return isHidden(path) || setHiddenAlone(path);
}

WriteResult rewriteKeepingHidden(const QString& path, const QStringList& lines)
{
    // An atomic rewrite puts a new file in the old one's place, and where the
    // attribute belongs to the file rather than its name it goes with the old.
    const bool wasHidden = QFileInfo::exists(path) && isHidden(path);
    WriteResult written = rewriteLines(path, lines);
    if (!written)
        return written;
    // The new content is in place either way; a file left visible is no
    // reason to report the record lost.
    if (wasHidden && !ensureHidden(path))
        qCWarning(recordsLog).noquote() << "cannot hide again" << path;
    return {};
}

} // namespace cifernok
