// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace cifernok {

// What the command line asks for before anything else happens.
struct CommandLineOutcome
{
    int exitCode = 0;
    QString out; // for stdout
    QString err; // for stderr
};

// The drill's windows, as a start from the menu opens them.
struct OpenWindows
{
};

// --mistakes OUT: the local report's wrong answers written to OUT as a table
// for a spreadsheet, without the windows.
struct MistakesCommand
{
    QString output;
};

// --overview FOLDER: the children's copies in a sharing folder, one row per
// child and computer (records/child_overview.h), in the overview's window;
// with --csv OUT written to OUT as a table for a spreadsheet instead,
// without any window.
struct OverviewCommand
{
    QString folder;
    std::optional<QString> csv{};
};

// --worksheet OUT: a worksheet aimed at the mistakes of the local report
// written to OUT as a PDF of two A4 pages, without the windows.
struct WorksheetCommand
{
    QString output;
};

using CommandLineRequest = std::variant<OpenWindows, CommandLineOutcome, MistakesCommand,
                                        OverviewCommand, WorksheetCommand>;

// Reads the arguments (the program's name first): the windows, a command, or
// what to print and the exit status: --help and --version with 0, an unknown
// option, a stray argument, an option without its file or folder, --csv
// without --overview or two commands at once with the help on stderr and 2.
// Needs no application object, so that neither a display nor the data
// directory is touched on the way.
CommandLineRequest readCommandLine(const QStringList& arguments, const QString& version);

} // namespace cifernok
