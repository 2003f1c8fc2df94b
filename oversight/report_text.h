// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/report_log.h"

#include <QString>

namespace cifernok {

// What the report box shows after the password: the report's lines, or, in
// their place or above them, why they are not all there.
QString reportBoxText(const ReportItems& items);

// The same for a child's copy (readCopiedReport), which is read only as far
// as its newest kLongestCopyRead bytes.
QString copiedReportBoxText(const ReportItems& items);

} // namespace cifernok
