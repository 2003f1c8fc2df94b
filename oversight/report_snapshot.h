// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/lost_records.h"
#include "records/report_lines.h"
#include "records/report_summary.h"

#include <QString>
#include <memory>
#include <optional>

namespace cifernok {

// The report as the parent's windows got it after the password: the lines
// the report box shows, the text they make, the runs and error kinds read
// from that text, and whether records were being lost. Held once and shared
// by the report window and the summary window.
class ReportSnapshot
{
public:
    ReportSnapshot() = default;
    // A report whose text is known already, as a child's copy is read.
    explicit ReportSnapshot(QString shownText)
        : m_shownText(std::move(shownText))
    {
    }
    // A report known by where its lines lie: its text is read from the file
    // only when it is first asked for. loss: the records the report had not
    // taken when it was read, which its summary warns of.
    explicit ReportSnapshot(std::shared_ptr<const ReportLines> lines,
                            std::optional<RecordLoss> loss = std::nullopt)
        : m_lines(std::move(lines))
        , m_loss(std::move(loss))
    {
    }

    // Every line of the report box, each ended by LF.
    const QString& shownText() const;
    // Read at the first need, from the report's lines a part at a time where
    // the snapshot has them: the report is shown before any time goes into
    // its summary, and its whole text is not made for it.
    const ReportSummary& summary() const;
    // None for a snapshot made from its text.
    const std::shared_ptr<const ReportLines>& lines() const { return m_lines; }
    const std::optional<RecordLoss>& loss() const { return m_loss; }

private:
    std::shared_ptr<const ReportLines> m_lines;
    std::optional<RecordLoss> m_loss;
    mutable std::optional<QString> m_shownText;
    mutable std::optional<ReportSummary> m_summary;
};

} // namespace cifernok
