// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/report_summary.h"

#include <QString>
#include <optional>

namespace cifernok {

// The report as the parent's windows got it after the password: the text
// the report box shows, and the runs and error kinds read from that text.
// Held once and shared by the report window and the summary window.
class ReportSnapshot
{
public:
    ReportSnapshot() = default;
    explicit ReportSnapshot(QString shownText)
        : m_shownText(std::move(shownText))
    {
    }

    const QString& shownText() const { return m_shownText; }
    // Read from the text at the first need: the report is shown before any
    // time goes into its summary.
    const ReportSummary& summary() const;

private:
    QString m_shownText;
    mutable std::optional<ReportSummary> m_summary;
};

} // namespace cifernok
