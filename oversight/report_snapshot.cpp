// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_snapshot.h"

namespace cifernok {

// Makes a report's text and summary at the first request and keeps them, so later calls return the
// same stored objects, the loss warning added once.
const QString& ReportSnapshot::shownText() const
{
    if (!m_shownText)
        m_shownText = m_lines ? m_lines->wholeText() : QString();
    return *m_shownText;
}

const ReportSummary& ReportSnapshot::summary() const
{
    if (!m_summary) {
        m_summary = m_lines ? summarizeReport(m_lines) : summarizeReport(shownText());
        if (m_loss)
            m_summary->warnings << recordLossText(*m_loss);
    }
    return *m_summary;
}

} // namespace cifernok
