#pragma once

#include <QString>

namespace cifernok {

// Where the report and the progress record live. The only place that builds
// their paths.
class DataDirectory
{
public:
    explicit DataDirectory(QString root);
    // GenericDataLocation + "/cifernok" ($XDG_DATA_HOME/cifernok on Linux).
    static DataDirectory standard();

    QString root() const { return m_root; }
    // Both create the directory when it is missing.
    QString reportPath() const;
    QString progressPath() const;
    // The lock that keeps a second copy of the program from starting; a
    // dot-name, so that file managers do not show it.
    QString lockPath() const;

private:
    QString pathOf(const QString& fileName) const;

    QString m_root;
};

} // namespace cifernok
