// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary_weeks.h"

#include "count_text.h"

namespace cifernok {
namespace {

// Digits whatever the regional settings, as the run table's dates are read
// in any of them.
QString weekText(const WeekErrors& week)
{
    return week.monday.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" – ") +
           week.sunday.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QString weeksHeading()
{
    // The word after the number is fixed in the form that suits 12; a kTrendWeeks such as 21 or 22
    // needs another ending.
    return QStringLiteral("Ошибки по неделям, последние %1 недель").arg(countText(kTrendWeeks));
}

SummaryTable weeksTable(const std::vector<WeekErrors>& weeks)
{
    // Columns are counted from 0, so 1 and 2 are the starts and the errors; moving a heading means
    // moving its index and its cell below.
    SummaryTable shown{.headings = {QStringLiteral("Неделя"), QStringLiteral("Запусков"),
                                    QStringLiteral("Ошибок")},
                       .rows = {},
                       .rowNames = {},
                       .numberColumns = {1, 2},
                       .textColumns = {}};
    // Nothing is sorted here: walking backwards gives newest first only because the weeks come
    // oldest first. No weeks leave the headings alone.
    for (auto it = weeks.rbegin(); it != weeks.rend(); ++it) {
        shown.rows.push_back({weekText(*it), countText(it->starts), countText(it->wrongAnswers)});
        shown.rowNames << weekText(*it);
    }
    return shown;
}

// Built from weeksTable, so order and wording cannot differ between the two.
QString weeksHtml(const std::vector<WeekErrors>& weeks)
{
    const SummaryTable table = weeksTable(weeks);
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" "
                                  "cellpadding=\"3\"><thead><tr>")
                       .arg(weeksHeading().toHtmlEscaped());
    for (const QString& heading : table.headings)
        html += QStringLiteral("<th>%1</th>").arg(heading.toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (const QStringList& row : table.rows) {
        // The three cells are fixed, unlike the headings: a fourth column in weeksTable would get
        // its heading here but no cell. Filling all three in one arg call keeps a % in the text
        // from being taken for a marker.
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td>"
                               "<td align=\"right\">%3</td></tr>")
                    .arg(row[0].toHtmlEscaped(), row[1], row[2]);
    }
    return html + QStringLiteral("</table>");
}

} // namespace cifernok
