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

// --overview FOLDER [FOLDER...]: the children's copies in the sharing
// folders, one row per child (oversight/class_overview.h), in the
// overview's window; with --csv OUT written to OUT as a table for a
// spreadsheet instead, without any window; with --kinds-csv OUT, the class's
// mistakes (oversight/class_mistakes.h) written to OUT as such a table too.
// The folders come after one --overview, or each after its own, or both.
// --class NAME: one of the teacher's classes (platform/program_settings.h),
// its folders read besides those given and its list applied
// (oversight/class_roster.h); --roster FILE: the list of that file instead,
// with or without a class.
struct OverviewCommand
{
    QStringList folders; // in the order given
    std::optional<QString> csv{};
    std::optional<QString> kindsCsv{};
    std::optional<QString> className{};
    std::optional<QString> roster{};
};

// --worksheet OUT: a worksheet aimed at the mistakes of the local report
// written to OUT as a PDF of two A4 pages, without the windows.
struct WorksheetCommand
{
    QString output;
};

// --assign FOLDER --to NAME[,NAME...]: the teacher's assignment for each
// child named written into FOLDER, aimed at the kinds of --kinds or, without
// it, at each child's own kinds in the copies of the --overview folders
// (given as for OverviewCommand),
// with --count examples (10 unless given). With --class or --roster, as for
// OverviewCommand, the class's folders are read too, and without --to every
// child of the list is given one.
struct AssignCommand
{
    QString folder;
    QStringList children; // each once, blanks around trimmed; none: the list's
    std::optional<QString> kinds{};
    int count = 10;
    QStringList overviewFolders{};
    std::optional<QString> className{};
    std::optional<QString> roster{};
};

using CommandLineRequest = std::variant<OpenWindows, CommandLineOutcome, MistakesCommand,
                                        OverviewCommand, WorksheetCommand, AssignCommand>;

// Reads the arguments (the program's name first): the windows, a command, or
// what to print and the exit status: --help and --version with 0, an unknown
// option, a stray argument, an option without its file or folder, --csv
// or --kinds-csv
// without --overview or --class, --roster without either or --assign, --to,
// --kinds or --count without --assign, --assign without --to, --class or
// --roster, a count other than 10 or 20, or two commands at once with
// the help on stderr and 2.
// Needs no application object, so that neither a display nor the data
// directory is touched on the way.
CommandLineRequest readCommandLine(const QStringList& arguments, const QString& version);

} // namespace cifernok
