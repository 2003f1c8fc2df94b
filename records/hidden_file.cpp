#include "hidden_file.h"

#include "platform/file_attributes.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace cifernok {

namespace {

bool isHidden(const QString& path)
{
    return (fileAttributes(path) & FileAttribute::Hidden) != 0;
}

} // namespace

void ensureHidden(const QString& path)
{
    if (!isHidden(path))
        setHiddenAlone(path);
}

bool rewriteKeepingHidden(const QString& path, const QStringList& lines)
{
    // An atomic rewrite puts a new file in the old one's place, and where the
    // attribute belongs to the file rather than its name it goes with the old.
    const bool wasHidden = QFileInfo::exists(path) && isHidden(path);
    if (!rewriteLines(path, lines))
        return false;
    if (wasHidden)
        ensureHidden(path);
    return true;
}

} // namespace cifernok
