#include "data_directory.h"

#include <QDir>
#include <QStandardPaths>

namespace cifernok {

DataDirectory::DataDirectory(QString root)
    : m_root(std::move(root))
{
}

DataDirectory DataDirectory::standard()
{
#ifdef Q_OS_WIN
    return DataDirectory(QStringLiteral("C:/"));
#else
    return DataDirectory(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/cifernok"));
#endif
}

QString DataDirectory::reportPath() const
{
    return pathOf(QStringLiteral("Setuplit.log"));
}

QString DataDirectory::progressPath() const
{
    return pathOf(QStringLiteral("Setuptil.log"));
}

QString DataDirectory::lockPath() const
{
    return pathOf(QStringLiteral(".cifernok.lock"));
}

QString DataDirectory::pathOf(const QString& fileName) const
{
    // A failed mkpath shows up later as the file failing to open, where the
    // caller already handles it.
    QDir().mkpath(m_root);
    return QDir(m_root).filePath(fileName);
}

} // namespace cifernok
