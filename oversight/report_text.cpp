// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_text.h"

#include "records/child_overview.h"
#include "records/report_lines.h"

namespace cifernok {

// Composes the report box's text by putting notices above the report's lines. A copy cut to its
// newest part gets its own heading; every other status goes through the common path.
QString reportBoxText(const ReportItems& items)
{
    QString text;
    for (const QString& line : reportNoticeLines(items.status, items.reason))
        text += line + u'\n';
    return text + items.text;
}

QString copiedReportBoxText(const ReportItems& items)
{
    if (items.status != ReportItems::Status::Newest)
        return reportBoxText(items);
    return QStringLiteral("Копия ") + longCopyText() +
           QStringLiteral(": показана последняя часть.\n\n") + items.text;
}

} // namespace cifernok
