// SPDX-License-Identifier: GPL-3.0-or-later

#include "sharing_folder_rule.h"

#include <QDir>
#include <QFileInfo>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// The directory part of a path as written, ".." and links left in it.
QString directoryPart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? u"/"_s : path.left(slash);
}

// The real directory that directory names, or the nearest one above it
// that is there; the root at the last.
QString existingDirectory(QString directory)
{
    for (;;) {
        // Without a lexical clean-up first: that would take a link's ".."
        // for the parent of the link.
        const QString real = QFileInfo(directory).canonicalFilePath();
        if (!real.isEmpty() || directory == u"/"_s)
            return real;
        directory = directoryPart(directory);
    }
}

bool liesIn(const QString& directory, const QString& root)
{
    return directory == root || directory.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

} // namespace

std::optional<QString> sharingFolderRefusal(const QString& path, const QString& folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return std::nullopt;
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    // As the system resolves the path, and as a writer that cleans it up
    // first would take it: neither place may lie in the folder.
    for (const QString& written : {absolute, QDir::cleanPath(absolute)}) {
        if (liesIn(existingDirectory(directoryPart(written)), root))
            return u"в папке обмена хранятся только копии отчётов, выберите другую папку"_s;
    }
    return std::nullopt;
}

} // namespace cifernok
