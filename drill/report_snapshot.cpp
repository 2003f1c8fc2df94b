// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_snapshot.h"

namespace cifernok {

// The first call fills the mutable cache; later calls return that same object.
const ReportSummary& ReportSnapshot::summary() const
{
    if (!m_summary)
        m_summary = summarizeReport(m_shownText);
    return *m_summary;
}

} // namespace cifernok
