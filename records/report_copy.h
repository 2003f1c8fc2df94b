// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "child_copy.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace cifernok {

// Where this account's copy of the report goes: its subfolder of the
// sharing folder, named after the child and the computer, and told from the
// subfolder of another account with the same name by the child's id.
struct CopyPlace
{
    QString sharingFolder;
    QString childName;
    QString hostName;
    QString childId{};

    // The number-th subfolder the name may take (childFolderName).
    QString subfolder(int number = 1) const;
};

// Whose a subfolder of the sharing folder is, as the file system and its
// info file say. Only what this user owns can be its own: the id is in every
// info file for anyone with the folder to read, so another account may copy
// it, but it cannot make a file this user's.
enum class SubfolderOwner
{
    NoSubfolder, // nothing under the name
    NoFolder,    // something else than a directory, or a name not to be looked at
    Unclaimed,   // this user's directory, with no info file or one without an id
    ThisChild,   // this user's directory and info file, with the child's id
    Another,     // another id, another user's, or an info file unreadable as one
};
[[nodiscard]] SubfolderOwner ownerOf(const QString& subfolder, QStringView childId);

struct CopyOutcome
{
    // Where the copy went, or was to go; empty when no subfolder was chosen.
    QString subfolder;
    // Another account of the computer has the subfolder of the same name.
    bool nameTaken = false;
    // Why no copy was made, in the parent's words; the log has the file and
    // the system's reason.
    std::optional<QString> problem;
};

// Replaces the copy in the child's subfolder with the report's bytes as they
// are, then the info file beside it, each through the durable write, so a
// reader on another computer never meets a torn file. The subfolder is the
// first of the name's numbered ones that is the child's own, else the first
// unclaimed one; a subfolder another account has is never written into. It
// is created when missing; nothing is written anywhere else, nor through a
// link or anything but a directory in the subfolder's place. A sharing
// folder whose group may write in it is shared by the accounts of a
// computer with one Syncthing: the subfolder and the files then take its
// group and the group may read them (0750, 0640); otherwise they are the
// user's alone (0700, 0600). The report itself is only read.
[[nodiscard]] CopyOutcome copyReport(const QString& reportPath, const CopyPlace& place,
                                     const ChildInfo& info);

// Removes the child's copies from the other subfolders of the sharing folder,
// as a name or computer it had before left them: the copy, the info file and
// what interrupted replacements of them left, then the subfolder once it is
// empty. Only a subfolder that is the child's own (ownerOf) is touched, and
// in it only those files of this user. Returns how many subfolders were
// cleared.
int removeOldCopies(const CopyPlace& place, const QString& keptSubfolder);

} // namespace cifernok
