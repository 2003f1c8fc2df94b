// SPDX-License-Identifier: GPL-3.0-or-later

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
    // Both create the directory (0700) when it is missing.
    QString reportPath() const;
    QString progressPath() const;
    // The ids of the teacher's assignments done on this computer; it creates
    // the directory too.
    QString doneAssignmentsPath() const;
    // The lock that keeps a second copy of the program from starting; a
    // dot-name, so that file managers do not show it.
    QString lockPath() const;
    // Where a later start asks the running copy to come to the front, when
    // the user's runtime directory cannot hold the socket: a private place,
    // and a dot-name like the lock.
    QString socketPath() const;

    // Once at start, before anything reads or writes: removes what interrupted
    // rewrites left behind, and takes the group's and others' permissions off
    // the directory and the files in it. The owner's bits stay as they are,
    // since a missing write bit is the record's read-only attribute.
    void prepareForStart() const;

private:
    QString pathOf(const QString& fileName) const;

    QString m_root;
};

} // namespace cifernok
