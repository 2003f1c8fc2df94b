// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "oversight/command_access.h"
#include "records/worksheet.h"

#include <QString>
#include <functional>

class QWidget;

namespace cifernok {

class Clock;
class DataDirectory;
class RandomSource;

// Where a worksheet goes and what the parent is told of it, in the windows
// that make one and in the command without them.

// What a window tells in its status line, and why when it failed.
struct WorksheetOutcome
{
    QString status;
    QString reason{};
};

// That the report holds nothing to aim a worksheet at.
WorksheetOutcome nothingToPractiseOutcome();

// The worksheet as a PDF at path, ".pdf" added when the name has none.
WorksheetOutcome saveWorksheetTo(const Worksheet& sheet, QString path);

// Asks the parent where the worksheet of the child named goes and calls
// chosen with the path; never when the parent gives none. It may return
// first and call later, as a dialog opened without an event loop of its own
// does.
using WorksheetPathChooser = std::function<void(QWidget* window, const QString& childName,
                                                const std::function<void(const QString&)>& chosen)>;
// The desktop's save dialog, opened over the window, the child's name in the
// file name it suggests.
WorksheetPathChooser worksheetSaveDialog();

// --worksheet: the worksheet of the local report for the child named, to
// path. Failed, with nothing written, when the report is missing or cannot
// be read, holds nothing to practise, or path cannot be written. The password
// rule is the caller's (runUnderPasswordRule), and so is the application
// object that painting needs.
CommandResult exportWorksheet(const DataDirectory& directory, const Clock& clock,
                              const QString& childName, RandomSource& random, const QString& path);

} // namespace cifernok
