// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_text.h"

#include "records/report_lines.h"

namespace cifernok {

// Puts the notice lines, each ended by a newline, before the report text; without notices that
// text stands alone.
QString reportBoxText(const ReportItems& items)
{
    QString text;
    for (const QString& line : reportNoticeLines(items.status, items.reason))
        text += line + u'\n';
    return text + items.text;
}

} // namespace cifernok
