// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace cifernok {

// What the command line asks for before anything else happens.
struct CommandLineOutcome
{
    int exitCode = 0;
    QString out; // for stdout
    QString err; // for stderr
};

// Reads the arguments (the program's name first). Returns nothing when the
// windows are to open; otherwise what to print and the exit status: --help
// and --version with 0, an unknown option or a stray argument with the help
// on stderr and 2. Needs no application object, so that neither a display nor
// the data directory is touched on the way.
std::optional<CommandLineOutcome> readCommandLine(const QStringList& arguments,
                                                  const QString& version);

} // namespace cifernok
