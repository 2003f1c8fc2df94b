// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "child_copy.h"

#include <QString>
#include <optional>

namespace cifernok {

// Where this computer's copy of the report goes: its subfolder of the
// sharing folder, named after the child and the computer.
struct CopyPlace
{
    QString sharingFolder;
    QString childName;
    QString hostName;

    QString subfolder() const;
};

// Replaces the copy in the place's subfolder with the report's bytes as they
// are, then the info file beside it, each through the durable write, so a
// reader on another computer never meets a torn file. The subfolder is
// created when missing; nothing is written anywhere else, nor through a link
// or anything but a directory in the subfolder's place. The report itself is
// only read. Nothing when done; otherwise why not, in the parent's words,
// and the log has the file and the system's reason.
[[nodiscard]] std::optional<QString> copyReport(const QString& reportPath, const CopyPlace& place,
                                                const ChildInfo& info);

} // namespace cifernok
