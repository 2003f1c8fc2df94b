#pragma once

#include <QLoggingCategory>

namespace cifernok {

// Where the program says what went wrong with its files when no window says
// it: the file and the system's reason, for a parent's bug report.
// QT_LOGGING_RULES="cifernok.records=true" or the default warning level.
Q_DECLARE_LOGGING_CATEGORY(recordsLog)

} // namespace cifernok
